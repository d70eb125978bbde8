#pragma once

#include <QList>
#include <QWidget>

class AppTheme;
class KitIconButton;
class QLabel;

// The dashboard's narrow rail: one button per tab, "Log out" and the version. It only says
// what was clicked; the home shell decides what that does.
class DesktopSideNav : public QWidget {
    Q_OBJECT

public:
    explicit DesktopSideNav(const AppTheme &theme, QWidget *parent = nullptr);

    void setSelectedIndex(int index);
    void setVersion(const QString &version);
    KitIconButton *tabButton(int index) const { return _tabs.value(index); }
    KitIconButton *signOutButton() const { return _signOut; }

Q_SIGNALS:
    void tabChosen(int index);
    void signOutRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void restyleTabs();

    const AppTheme &_theme;
    QWidget *_content;
    QList<KitIconButton *> _tabs;
    KitIconButton *_signOut;
    QLabel *_version;
    int _selected = 0;
};
