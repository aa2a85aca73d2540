#pragma once

#include <QApplication>
#include <exception>

struct TProgramServices;

// The program's application object and its one error boundary: whatever an event handler
// throws and does not handle itself ends here, is shown in an error box (with the cancel
// sound) and the program goes on with the next event.
class TYorraApplication : public QApplication {
    Q_OBJECT
  public:
    TYorraApplication(int& argc, char** argv);

    // Where errors are shown; until then they go to standard error only.
    void SetServices(TProgramServices* services) { services_ = services; }

    bool notify(QObject* receiver, QEvent* event) override;

  private:
    void Report(const std::exception& error);

    TProgramServices* services_ = nullptr;
    bool reporting_ = false;
};
