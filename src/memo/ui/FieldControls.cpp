/*
 * Ties edit controls to one field of a data source's current row through a TFieldLink that each
 * control owns and feeds with a load and a store callback. Typing calls Changed, which marks the
 * link modified and starts editing; the value waits in the control until the owner calls
 * UpdateRecord, and row changes reload the control unless a typed change is pending.
 */
#include "memo/ui/FieldControls.h"

#include "shell/ui/TableLines.h"

namespace {

// Only Edit and Insert count; a null source is never editing.
bool Editing(const TDataSource* source) {
    return source &&
           (source->State() == TDataSetState::Edit || source->State() == TDataSetState::Insert);
}

// A missing field shows as an empty text.
QString FieldText(const TField* field) {
    return field ? QString::fromStdString(field->AsString()) : QString();
}

// Stores a typed text: empty is null, so that a number field can be emptied.
void StoreText(TField& field, const QString& text) {
    // Only String and Memo fields store an empty text as ""; any other type, such as an integer
    // field, is cleared to null, while "12" is passed as text for the engine to convert.
    if (text.isEmpty() && field.DataType() != TFieldType::String &&
        field.DataType() != TFieldType::Memo)
        field.Clear();
    else
        field.SetValue(text.toStdString());
}

} // namespace

TFieldLink::TFieldLink(QWidget* control, std::function<void(const TField*)> load,
                       std::function<void(TField&)> store)
    : QObject(control), control_(control), load_(std::move(load)), store_(std::move(store)) {}

void TFieldLink::SetDataSource(TDataSource* source) {
    // Drops every connection from the old source to this link, so a replaced source no longer
    // reloads the control.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
        connect(source_, &TDataSource::DataChange, this, &TFieldLink::DataChange);
        connect(source_, &TDataSource::StateChange, this, &TFieldLink::StateChange);
    }
    // Shows the new source's value and drops any pending typed change.
    Reload();
}

void TFieldLink::SetDataField(const std::string& name) {
    fieldName_ = name;
    Reload();
}

TField* TFieldLink::Field() const {
    // No field while the source is missing or inactive or the name is unset; load then gets null
    // and shows empty.
    if (!source_ || !source_->Active() || fieldName_.empty())
        return nullptr;
    return source_->DataSet()->FindField(fieldName_);
}

void TFieldLink::Changed() {
    if (!Field())
        return;
    // Marked before Edit so that a data change raised while the row enters editing does not reload
    // over the typing.
    modified_ = true;
    if (!Editing(source_))
        source_->Edit();
}

void TFieldLink::UpdateRecord() {
    TField* field = Field();
    // Nothing to store unless the user typed, the field exists and the row is editing.
    if (!modified_ || !field || !Editing(source_))
        return;
    store_(*field); // a refused value leaves the change pending
    modified_ = false;
}

void TFieldLink::Reload() {
    modified_ = false;
    load_(Field());
}

void TFieldLink::DataChange(TField* field) {
    if (modified_)
        return; // the user's typing stays until it is stored or dropped
    // A null field stands for a change of the whole row; a change to another field leaves this
    // control alone.
    if (!field || field == Field())
        load_(Field());
}

void TFieldLink::StateChange() {
    if (!Editing(source_))
        modified_ = false; // posted or cancelled: the row's value shows again
}

TFieldLineEdit::TFieldLineEdit(QWidget* parent)
    : QLineEdit(parent), link_(
                             this,
                             [this](const TField* field) {
                                 setText(FieldText(field));
                                 // Cursor at 0 so that a long value shows from its start.
                                 setCursorPosition(0);
                                 emit FieldTextChanged();
                             },
                             [this](TField& field) { StoreText(field, text()); }) {
    // textEdited comes only from user edits, not from setText, so this control needs no loading
    // flag.
    connect(this, &QLineEdit::textEdited, this, [this] {
        link_.Changed();
        emit FieldTextChanged();
    });
}

TFieldTextEdit::TFieldTextEdit(QWidget* parent)
    : QPlainTextEdit(parent),
      link_(
          this,
          [this](const TField* field) {
              // setPlainText raises textChanged; the flag keeps a load from counting as typing.
              loading_ = true;
              setPlainText(EditorLines(FieldText(field)));
              loading_ = false;
          },
          [this](TField& field) { field.SetValue(StoredLines(toPlainText()).toStdString()); }) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading_)
            link_.Changed();
    });
}

TFieldComboBox::TFieldComboBox(QWidget* parent)
    : QComboBox(parent), link_(
                             this,
                             [this](const TField* field) {
                                 loading_ = true;
                                 setEditText(FieldText(field));
                                 loading_ = false;
                             },
                             [this](TField& field) { StoreText(field, currentText()); }) {
    // Editable so that a value not in the list can be typed; NoInsert keeps typed values out of
    // the list.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (!loading_)
            link_.Changed();
    });
}

void TFieldComboBox::SetItems(const QStringList& items) {
    const QString text = currentText();
    // The previous flag is restored rather than cleared, so SetItems called during a load keeps
    // that load's guard.
    const bool wasLoading = loading_;
    loading_ = true;
    // clear() empties the edit text; the guard keeps that and the restore below from starting an
    // edit.
    clear();
    addItems(items);
    setEditText(text);
    loading_ = wasLoading;
}

TFieldCheckBox::TFieldCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent),
      link_(
          this, [this](const TField* field) { setChecked(field && field->AsBoolean()); },
          [this](TField& field) { field.SetAsBoolean(isChecked()); }) {
    // clicked comes only from the user, not from setChecked in load, so loading writes nothing.
    connect(this, &QCheckBox::clicked, this, [this](bool checked) {
        TField* field = link_.Field();
        TDataSource* source = link_.DataSource();
        if (!field || !source)
            return;
        // The value goes through the data source at once instead of waiting for UpdateRecord.
        source->SetFieldValue(*field, checked);
    });
}
