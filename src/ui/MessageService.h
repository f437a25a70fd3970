#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

class QWidget;
class QDialog;
class QMessageBox;

// Every message box of the program goes through here (title "系统提示"), so that tests can
// record the messages and give the answers.
namespace ui {

enum class Icon { Information, Warning, Critical, Question, None };
enum class Buttons { Ok, YesNo, OkCancel };
enum class Answer { Ok, Cancel, Yes, No };

Answer message(QWidget* parent, const QString& text, Icon icon = Icon::Information,
               Buttons buttons = Buttons::Ok, Answer defaultAnswer = Answer::Ok);
// A message under a title of its own (an OK button).
void messageTitled(QWidget* parent, const QString& title, const QString& text,
                   Icon icon = Icon::Information);

// The box message() shows, built but not shown: title "系统提示", the icon, the buttons with their
// Chinese captions, the default button. Shown, it is at least titleWidth() wide.
std::unique_ptr<QMessageBox> createMessageBox(QWidget* parent, const QString& text, Icon icon,
                                              Buttons buttons, Answer defaultAnswer,
                                              const QString& title = QStringLiteral("系统提示"));
// The width a window needs for its title beside the window icon and the frame's buttons.
int titleWidth(const QWidget& window);

inline void info(QWidget* parent, const QString& text) { message(parent, text); }
// Yes/No question; true for Yes.
inline bool askYesNo(QWidget* parent, const QString& text, Icon icon = Icon::Question,
                     Answer defaultAnswer = Answer::Yes) {
    return message(parent, text, icon, Buttons::YesNo, defaultAnswer) == Answer::Yes;
}
// OK/Cancel question; true for OK.
inline bool askOkCancel(QWidget* parent, const QString& text, Icon icon = Icon::Question,
                        Answer defaultAnswer = Answer::Ok) {
    return message(parent, text, icon, Buttons::OkCancel, defaultAnswer) == Answer::Ok;
}

struct RecordedMessage {
    QString text;
    Icon icon;
    Buttons buttons;
    Answer defaultAnswer;
    QString title = QStringLiteral("系统提示");
};

// Replaces the message boxes while it lives: records each message and answers from a queue
// (the default button when the queue is empty).
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void answer(Answer a) { m_answers.append(a); }
    const QVector<RecordedMessage>& messages() const { return m_messages; }
    QStringList texts() const;
    QString last() const { return m_messages.isEmpty() ? QString() : m_messages.last().text; }
    void clear() { m_messages.clear(); }

    Answer take(const RecordedMessage& m);

private:
    QVector<RecordedMessage> m_messages;
    QVector<Answer> m_answers;
    MessageRecorder* m_previous = nullptr;
};

// Shows a modal dialog and returns its result. Tests install a handler that receives the
// dialog instead (it fills and closes it), so no exec() blocks.
int execDialog(QDialog& dialog);
using DialogHandler = std::function<void(QDialog&)>;
class DialogInterceptor {
public:
    explicit DialogInterceptor(DialogHandler handler);
    ~DialogInterceptor();
    DialogInterceptor(const DialogInterceptor&) = delete;
    DialogInterceptor& operator=(const DialogInterceptor&) = delete;
    int count() const { return m_count; }
    void handle(QDialog& d) { ++m_count; m_handler(d); }

private:
    DialogHandler m_handler;
    DialogInterceptor* m_previous = nullptr;
    int m_count = 0;
};

}  // namespace ui
