#pragma once

#include "shell/ui/DataSource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

#include <functional>

// Controls that show and edit one field of a table's current row. A typed change puts the
// table into editing at once (so the window's post and cancel buttons wake up); the text is
// written into the field by UpdateRecord, which the owner window calls before every post. A
// row change, a post or a cancel shows the field's value again.
class TFieldLink : public QObject {
    Q_OBJECT
  public:
    // load shows the field's value (null: the field is missing); store writes the control's
    // value into the field and may throw the table engine's conversion error.
    TFieldLink(QWidget* control, std::function<void(const TField*)> load,
               std::function<void(TField&)> store);

    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const { return source_; }
    void SetDataField(const std::string& name);
    const std::string& DataField() const { return fieldName_; }
    TField* Field() const;

    // The user changed the control: start editing the row.
    void Changed();
    bool Modified() const { return modified_; }
    // Writes a typed change into the field (the table must be editing).
    void UpdateRecord();
    // Shows the field's value again, dropping a typed change.
    void Reload();

  private:
    void DataChange(TField* field);
    void StateChange();

    QWidget* control_;
    std::function<void(const TField*)> load_;
    std::function<void(TField&)> store_;
    QPointer<TDataSource> source_;
    std::string fieldName_;
    bool modified_ = false;
};

// A one-line text field.
class TFieldLineEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TFieldLineEdit(QWidget* parent = nullptr);
    TFieldLink& Link() { return link_; }

  signals:
    // The text shown changed, by the user or by a row change.
    void FieldTextChanged();

  private:
    TFieldLink link_;
};

// A multi-line text field; line breaks are stored as CR LF.
class TFieldTextEdit : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit TFieldTextEdit(QWidget* parent = nullptr);
    TFieldLink& Link() { return link_; }

  private:
    TFieldLink link_;
    bool loading_ = false;
};

// A field chosen from a list or typed. An empty text stores null (numbers included).
class TFieldComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit TFieldComboBox(QWidget* parent = nullptr);
    TFieldLink& Link() { return link_; }
    // Replaces the offered values; the text shown stays and the row is not touched.
    void SetItems(const QStringList& items);

  private:
    TFieldLink link_;
    bool loading_ = false;
};

// A boolean field; a click writes the new value at once.
class TFieldCheckBox : public QCheckBox {
    Q_OBJECT
  public:
    explicit TFieldCheckBox(const QString& text, QWidget* parent = nullptr);
    TFieldLink& Link() { return link_; }

  private:
    TFieldLink link_;
};
