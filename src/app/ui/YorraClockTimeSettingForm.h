#pragma once

#include "platform/ProgramServices.h"

#include <QDialog>
#include <string>
#include <vector>

class QPushButton;

// じかんあわせ: sets the PC clock from a public time server, and nudges the game clock by whole
// game hours or minutes ("PlusYooraMin"). Created at start and shown modally again and again.
class TYorraClockTimeSettingForm : public QDialog {
    Q_OBJECT
  public:
    explicit TYorraClockTimeSettingForm(TProgramServices& services, QWidget* parent = nullptr);

    // The servers asked and their port: the public ones on port 123, unless a test sets its own.
    void SetSntpServers(std::vector<std::string> hosts, int port);

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();

    // Every way of closing (the button, Esc, the frame's close) plays the OK sound and zooms out.
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void SetCorrection(int value);
    bool SetPcClock(const std::string& host);

    TProgramServices& s_;
    std::vector<std::string> hosts_;
    int port_;
};
