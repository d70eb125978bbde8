#pragma once

#include <QString>

class AppTheme;
class QLabel;
class QLineEdit;
class QWidget;

// What the sign-in and recovery forms share: hints, field labels and the password entry's
// eye toggle.
namespace AuthFormStyles {

QString emailHint();
QString serviceCodeHint();

// The label shown above an entry.
QLabel *fieldLabel(const AppTheme &theme, const QString &text, QWidget *parent);

void prepareEmail(QLineEdit &edit, const QString &hint);
// Hidden text, offered for password auto-fill, with an eye button that shows and hides it.
void preparePassword(QLineEdit &edit);

} // namespace AuthFormStyles
