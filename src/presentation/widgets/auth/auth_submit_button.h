#pragma once

#include <QAbstractButton>

class AppTheme;
class QVariantAnimation;

// The full-width button that sends a sign-in or recovery form. While its request runs it shows
// a white spinner instead of its label and cannot be pressed; readers hear "<label>, busy".
class AuthSubmitButton : public QAbstractButton {
    Q_OBJECT

public:
    AuthSubmitButton(const AppTheme &theme, const QString &label, QWidget *parent = nullptr);

    void setLoading(bool loading);
    bool isLoading() const { return _loading; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updateSpinner();

    const AppTheme &_theme;
    bool _loading = false;
    QVariantAnimation *_spin;
};
