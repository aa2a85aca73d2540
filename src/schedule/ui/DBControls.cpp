/*
 * Binds Qt controls to one field of a data source's current row through a TDBFieldLink that each
 * control owns. The link listens to the source's DataChange and emits Show, which the control
 * turns into text, a selection or a check mark. The control's user signals go back through
 * WriteText or WriteBoolean to the source. The reading_ and writing_ flags keep the two directions
 * apart: a write does not come back as a Show, and a Show does not write the shown value back.
 */
#include "schedule/ui/DBControls.h"

#include "shell/ui/TableLines.h"

#include <QScopedValueRollback>

namespace {

QString FieldText(TField* field) {
    return field && !field->IsNull() ? QString::fromStdString(field->AsString()) : QString();
}

} // namespace

// Parented to the control, so it is destroyed with it.
TDBFieldLink::TDBFieldLink(QWidget* control, TDataSource* source, QString fieldName)
    : QObject(control), source_(source), fieldName_(std::move(fieldName)) {
    connect(source_, &TDataSource::DataChange, this, &TDBFieldLink::Refresh);
}

TField* TDBFieldLink::Field() const {
    // A closed source, or a name the data set lacks, gives null, which every control shows as
    // empty.
    if (!source_->Active())
        return nullptr;
    return source_->DataSet()->FindField(fieldName_.toStdString());
}

void TDBFieldLink::Refresh(TField* changed) {
    // While the control writes, it shows the new text already: reading back the row (the
    // edit starting) or the value would undo the typing or move the caret.
    if (writing_ || (changed && changed != Field()))
        return;
    // reading_ is restored to its earlier value when this scope ends, even when a slot throws.
    const QScopedValueRollback<bool> reading(reading_, true);
    emit Show(Field());
}

void TDBFieldLink::WriteText(const QString& text) {
    TField* field = Field();
    if (reading_ || !field || field->ReadOnly())
        return;
    const QScopedValueRollback<bool> writing(writing_, true);
    TFieldValue value;
    // Empty text, and for an Integer field any text that is not a whole number, keeps the default
    // TFieldValue, which is written as null; for example " 42 " is written as 42 and "4.2" as
    // null.
    if (!text.isEmpty()) {
        if (field->DataType() == TFieldType::Integer) {
            bool ok = false;
            const int number = text.trimmed().toInt(&ok);
            if (ok)
                value = std::int32_t{number};
        } else {
            value = text.toStdString();
        }
    }
    // The source may start an edit here; the DataChange that follows arrives while writing_ is set
    // and is ignored.
    source_->SetFieldValue(*field, value);
}

void TDBFieldLink::WriteBoolean(bool value) {
    TField* field = Field();
    if (reading_ || !field || field->ReadOnly())
        return;
    const QScopedValueRollback<bool> writing(writing_, true);
    source_->SetFieldValue(*field, TFieldValue{value});
}

TDBComboBox::TDBComboBox(TDataSource* source, const QString& fieldName, bool editable,
                         QWidget* parent)
    : QComboBox(parent), link_(new TDBFieldLink(this, source, fieldName)) {
    setEditable(editable);
    setInsertPolicy(QComboBox::NoInsert);
    // A fixed list selects the matching item, or none (index -1) when the text is not in the list,
    // as happens for a null field.
    connect(link_, &TDBFieldLink::Show, this, [this](TField* field) {
        const QString text = FieldText(field);
        if (isEditable()) {
            setEditText(text);
        } else {
            const int index = findText(text);
            setCurrentIndex(index);
        }
    });
    // An editable box writes on every change of its text; a fixed list writes only when the user
    // picks an item, because activated is not emitted for changes made by code.
    if (editable)
        connect(this, &QComboBox::editTextChanged, link_, &TDBFieldLink::WriteText);
    else
        connect(this, &QComboBox::activated, this,
                [this](int index) { link_->WriteText(itemText(index)); });
}

void TDBComboBox::SetReadOnly(bool value) {
    // Only an editable box has a line edit, so a fixed list is left unchanged.
    if (lineEdit())
        lineEdit()->setReadOnly(value);
}

TDBEdit::TDBEdit(TDataSource* source, const QString& fieldName, QWidget* parent)
    : QLineEdit(parent), link_(new TDBFieldLink(this, source, fieldName)) {
    connect(link_, &TDBFieldLink::Show, this, [this](TField* field) { setText(FieldText(field)); });
    // textEdited fires only for the user's typing, so setText from Show does not write back.
    connect(this, &QLineEdit::textEdited, link_, &TDBFieldLink::WriteText);
}

TDBMemo::TDBMemo(TDataSource* source, const QString& fieldName, QWidget* parent)
    : QPlainTextEdit(parent), link_(new TDBFieldLink(this, source, fieldName)) {
    connect(link_, &TDBFieldLink::Show, this,
            [this](TField* field) { setPlainText(EditorLines(FieldText(field))); });
    // textChanged also fires for setPlainText, hence the Reading check; EditorLines turns the
    // stored text into editor lines and StoredLines turns it back.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!link_->Reading())
            link_->WriteText(StoredLines(toPlainText()));
    });
}

TDBCheckBox::TDBCheckBox(TDataSource* source, const QString& fieldName, const QString& caption,
                         QWidget* parent)
    : QCheckBox(caption, parent), link_(new TDBFieldLink(this, source, fieldName)) {
    connect(link_, &TDBFieldLink::Show, this,
            [this](TField* field) { setChecked(field && field->AsBoolean()); });
    // clicked comes from user clicks, not from setChecked, so showing a value writes nothing.
    connect(this, &QCheckBox::clicked, link_, &TDBFieldLink::WriteBoolean);
}
