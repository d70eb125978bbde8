#pragma once

#include <QString>

#include <functional>
#include <vector>

// One entry of a tray context menu, as plain data so that the code deciding what the menu
// holds needs no widgets.
struct TrayMenuItem {
    enum class Kind { label, checkBox, separator, submenu };

    Kind kind = Kind::label;
    QString label;
    bool enabled = true;
    bool checked = false;
    // Runs when the user chooses a label or check box.
    std::function<void()> onClick;
    // The entries of a submenu.
    std::vector<TrayMenuItem> items;

    static TrayMenuItem labelItem(QString text, std::function<void()> action)
    {
        return {Kind::label, std::move(text), true, false, std::move(action), {}};
    }
    static TrayMenuItem checkBox(QString text, bool isChecked, std::function<void()> action)
    {
        return {Kind::checkBox, std::move(text), true, isChecked, std::move(action), {}};
    }
    static TrayMenuItem separator() { return {Kind::separator, {}, true, false, {}, {}}; }
    static TrayMenuItem submenu(QString text, std::vector<TrayMenuItem> entries)
    {
        return {Kind::submenu, std::move(text), true, false, {}, std::move(entries)};
    }
};

// The icon in the desktop's notification area, with its context menu.
class TrayIcon {
public:
    enum class Event { click, rightClick };

    virtual ~TrayIcon() = default;

    // Puts the icon into the notification area. `iconPath` is relative to the application's
    // assets. Raises when the icon cannot be loaded.
    virtual void show(const QString &iconPath, const QString &title) = 0;
    virtual void setToolTip(const QString &toolTip) = 0;
    // Replaces the whole context menu. A chosen entry's action runs after the platform's
    // handling of the choice has returned, so the action may install a new menu.
    virtual void setMenu(std::vector<TrayMenuItem> items) = 0;
    virtual void popUpContextMenu() = 0;
    // Whether the desktop has a notification area that shows the icon. A desktop without one
    // gives the user no way back to a hidden window.
    virtual bool isAvailable() const = 0;
    // Clicks on the icon; other events (double or middle clicks) are not reported.
    virtual void setEventHandler(std::function<void(Event)> handler) = 0;
};
