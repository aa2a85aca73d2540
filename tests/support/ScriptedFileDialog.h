#pragma once

#include "platform/FileDialog.h"

#include <QStringList>
#include <deque>

// Answers file choices from a script (cancelled when the script is empty) and records what
// was asked.
class TScriptedFileDialog : public IFileDialog {
  public:
    void setNextFileName(const QString& path) { answers.push_back(path); }

    QString GetOpenFileName(QWidget*, const QString& caption, const QString&,
                            const QString& filter) override {
        captions << caption;
        filters << filter;
        if (answers.empty())
            return {};
        QString a = answers.front();
        answers.pop_front();
        return a;
    }

    QStringList captions, filters;
    std::deque<QString> answers;
};
