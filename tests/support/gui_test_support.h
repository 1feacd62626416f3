#pragma once

#include "prompts.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

class QWidget;

namespace zettori::test {

// Answers the windows' questions in the user's place, from answers a test gives beforehand, and
// keeps everything the windows said.
class FakePrompts : public ui::Prompts {
public:
    std::deque<std::optional<QString>> savePathAnswers; // nothing: the dialog is cancelled
    std::deque<bool> yesNoAnswers;                      // when none is left: No

    QStringList saveDialogStartPaths;
    QList<QList<ui::FileType>> saveDialogTypes;
    QStringList questions;
    QList<Default> questionDefaults;
    QStringList warnings;
    QStringList notices;

    std::optional<QString> askSavePath(QWidget* parent, const QString& startPath,
                                       const QList<ui::FileType>& types) override;
    bool askYesNo(QWidget* parent, const QString& question, Default defaultAnswer) override;
    void warn(QWidget* parent, const QString& message) override;
    void tell(QWidget* parent, const QString& message) override;

    bool saidNothing() const {
        return questions.isEmpty() && warnings.isEmpty() && notices.isEmpty();
    }
};

// Types text into widget as the keyboard or an input method would, one character at a time, so
// that Japanese text and characters outside the Basic Multilingual Plane arrive like typing.
void typeText(QWidget* widget, const QString& text);

// The user's input as the window system gives it: queued behind the events already waiting, and
// handled by the event loop that runs then. The close box of window; keys typed into the window
// that has the focus when they are handled.
void closeAsTheWindowSystemDoes(const QWidget* window);
void typeAsTheWindowSystemDoes(const QString& text);
void pressAsTheWindowSystemDoes(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                                const QString& text = {});

// Runs action on the next application-modal box once it is shown; call before what opens it.
void whenModalShown(const std::function<void(QWidget*)>& action);

// Deletes what close() and deleteLater() left for the event loop to delete.
void processDeferredDeletes();

} // namespace zettori::test
