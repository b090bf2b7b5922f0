#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

class THelpViewer;

// The application object: the program's title and help file, the forms it owns, the message loop
// and the one place where errors that end a command are shown.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    static TApplication* Instance();

    // The program's title: the caption of the error display and of the help window.
    void SetTitle(const QString& title);
    QString Title() const;

    // A relative name is looked for beside the executable, then in <executable dir>/../share/morvel.
    void SetHelpFile(const QString& fileName);
    QString HelpFile() const;
    // Opens the help window on the help file at the topic with that context number, or says in a
    // message box that the file cannot be found.
    void HelpContext(int context);

    // The first form handed over becomes the main form; all of them live as long as the application.
    void CreateForm(std::unique_ptr<QWidget> form);
    QWidget* MainForm() const;

    // Shows the main form and runs the message loop until it closes.
    int Run();

    // The default error display: a modal box with the title as caption, an error icon, one OK
    // button and the message, ended with a period unless it already ends in punctuation.
    void ShowException(const std::exception& error);

private:
    QString title;
    QString helpFile;
    std::vector<std::unique_ptr<QWidget>> forms;
    std::unique_ptr<THelpViewer> helpViewer;
};

// The text the error display shows for a message: a period is added when the last character has a
// higher code than '.', so "Invalid stream format" gets one and "Tie !!!" or "(4,7)" do not.
QString ErrorDisplayText(const QString& message);

// Hands an error that reached the catch point to the application's error display (or, when there is
// no TApplication, to a plain error box). Never throws.
void ShowGuardedError(const std::exception& error) noexcept;

// Runs one event handler behind the application's single catch point: any exception is shown by the
// default error display and the program goes on. Qt must never see an exception unwind through its
// event loop, so every handler is connected through this.
template <class Handler>
void RunGuarded(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        ShowGuardedError(error);
    } catch (...) {
        ShowGuardedError(std::runtime_error("An unexpected error ended the command"));
    }
}

// A handler may take the signal's arguments or none of them (a menu item's triggered(bool) runs a
// command that takes none).
template <class Handler, class... Arguments>
void CallWithSignalArguments(Handler& handler, Arguments&&... arguments) {
    if constexpr (std::is_invocable_v<Handler&, Arguments...>) {
        std::invoke(handler, std::forward<Arguments>(arguments)...);
    } else {
        std::invoke(handler);
    }
}

// QObject::connect with the handler behind RunGuarded, the one way a handler is wired in the
// windows: the connection lives as long as sender and context, and the handler runs in context's
// thread.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection ConnectGuarded(const Sender* sender, Signal signal, const QObject* context, Handler handler) {
    return QObject::connect(sender, signal, context, [handler = std::move(handler)](auto&&... arguments) mutable {
        RunGuarded([&] { CallWithSignalArguments(handler, std::forward<decltype(arguments)>(arguments)...); });
    });
}

// The same with a member function of receiver as the handler.
template <class Sender, class Signal, class Receiver, class Result, class... Parameters>
QMetaObject::Connection ConnectGuarded(const Sender* sender, Signal signal, Receiver* receiver,
                                       Result (Receiver::*handler)(Parameters...)) {
    return ConnectGuarded(sender, signal, receiver, [receiver, handler](auto&&... arguments) {
        if constexpr (std::is_invocable_v<decltype(handler), Receiver*, decltype(arguments)...>) {
            std::invoke(handler, receiver, std::forward<decltype(arguments)>(arguments)...);
        } else {
            std::invoke(handler, receiver);
        }
    });
}
