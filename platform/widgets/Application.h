#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <memory>
#include <stdexcept>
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
