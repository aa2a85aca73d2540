#pragma once

#include "core/ShortCut.h"

#include <QLineEdit>

// The virtual-key code of a Qt key (keypad digits apart), or 0 for keys with none.
int QtKeyToVirtualKey(int qtKey, bool keypad);

// A field that captures one key combination: the user presses it, the field shows its
// shortcut text. Modifiers alone show as a prefix until a key completes the combination.
class THotKeyEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit THotKeyEdit(QWidget* parent = nullptr);
    TShortCut HotKey() const { return hotKey_; }
    void SetHotKey(TShortCut value);

  signals:
    // The captured combination changed (by the user or by SetHotKey).
    void Changed();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

  private:
    void ShowText(Qt::KeyboardModifiers pending);
    TShortCut hotKey_ = 0;
};
