#include "presentation/screens/startup_failure_screen.h"

#include "presentation/theme/app_colors.h"
#include "presentation/widgets/error_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

const QString StartupFailureScreen::kHeading = QStringLiteral("Dozazur Evidezu could not start");
const QString StartupFailureScreen::kNote =
    QStringLiteral("Please send this message to your IT administrator.");

namespace {

QFont pixelFont(int pixels, QFont::Weight weight = QFont::Normal)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

QTextEdit *selectableErrorText(const QString &text, QWidget *parent)
{
    auto *view = new QTextEdit(parent);
    view->setReadOnly(true);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view->setFrameShape(QFrame::NoFrame);
    view->setFont(pixelFont(12));
    view->setPlainText(text);
    view->document()->setDocumentMargin(0);
    view->viewport()->setAutoFillBackground(false);
    view->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));

    QTextBlockFormat lineHeight;
    lineHeight.setLineHeight(145, QTextBlockFormat::ProportionalHeight);
    QTextCursor cursor(view->document());
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(lineHeight);
    return view;
}

} // namespace

StartupFailureScreen::StartupFailureScreen(const QString &errorText, QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor::fromRgba(AppColors::kFailureBackground));
    setPalette(background);

    auto *heading = new QLabel(kHeading, this);
    heading->setFont(pixelFont(16, QFont::DemiBold));

    auto *headingRow = new QHBoxLayout;
    headingRow->setSpacing(10);
    headingRow->addWidget(new ErrorIcon(28, QColor::fromRgba(AppColors::kAccent), this));
    headingRow->addWidget(heading, 1);

    _errorView = selectableErrorText(errorText, this);

    auto *note = new QLabel(kNote, this);
    note->setFont(pixelFont(11));
    QPalette muted = note->palette();
    muted.setColor(QPalette::WindowText, QColor::fromRgba(AppColors::kMutedText));
    note->setPalette(muted);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addLayout(headingRow);
    column->addSpacing(14);
    column->addWidget(_errorView, 1);
    column->addSpacing(14);
    column->addWidget(note);
}

QString StartupFailureScreen::errorText() const
{
    return _errorView->toPlainText();
}
