#pragma once

#include "shell/ui/DataSource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

// Controls bound to one field of the current row of a data source: they show the value after
// every change of the row or the field, and hand the user's changes to the source, which starts
// an edit when browsing. A field the table lacks, or a closed table, leaves the control empty.
class TDBFieldLink : public QObject {
    Q_OBJECT
  public:
    TDBFieldLink(QWidget* control, TDataSource* source, QString fieldName);

    TField* Field() const;
    // Sets the field from the control's text: "" is null; an Integer field takes a whole number
    // and turns any other text into null.
    void WriteText(const QString& text);
    void WriteBoolean(bool value);
    // While a control shows a value it must not write it back.
    bool Reading() const { return reading_; }

  signals:
    // The control should show the field's value (null for a closed table or no field).
    void Show(TField* field);

  private:
    void Refresh(TField* changed);

    TDataSource* source_;
    QString fieldName_;
    bool reading_ = false;
    bool writing_ = false;
};

class TDBComboBox : public QComboBox {
    Q_OBJECT
  public:
    // editable: the user may type a text that is not in the list.
    TDBComboBox(TDataSource* source, const QString& fieldName, bool editable,
                QWidget* parent = nullptr);
    void SetReadOnly(bool value);

  private:
    TDBFieldLink* link_;
};

class TDBEdit : public QLineEdit {
    Q_OBJECT
  public:
    TDBEdit(TDataSource* source, const QString& fieldName, QWidget* parent = nullptr);

  private:
    TDBFieldLink* link_;
};

class TDBMemo : public QPlainTextEdit {
    Q_OBJECT
  public:
    TDBMemo(TDataSource* source, const QString& fieldName, QWidget* parent = nullptr);

  private:
    TDBFieldLink* link_;
};

class TDBCheckBox : public QCheckBox {
    Q_OBJECT
  public:
    TDBCheckBox(TDataSource* source, const QString& fieldName, const QString& caption,
                QWidget* parent = nullptr);

  private:
    TDBFieldLink* link_;
};
