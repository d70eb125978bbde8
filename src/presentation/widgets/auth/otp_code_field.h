#pragma once

#include <QWidget>

class AppTheme;
class QLineEdit;

// The six-digit code entry: one hidden input drawn as six cells, the digits shown as typed.
// The active cell follows the caret while the field has focus.
class OtpCodeField : public QWidget {
    Q_OBJECT

public:
    static constexpr int kLength = 6;

    OtpCodeField(const AppTheme &theme, QWidget *parent = nullptr);

    QString text() const;
    void clear();
    void setHasError(bool hasError);
    QLineEdit *input() const { return _input; }
    // The cell drawn as active, none (-1) without focus.
    int activeCell() const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void textChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRectF cellRect(int index) const;

    const AppTheme &_theme;
    QLineEdit *_input;
    bool _hasError = false;
};
