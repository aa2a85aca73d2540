/*
 * Runs the friends-list window: an address table loaded from a file and edited through an editable
 * grid and linked field controls, plus a filter box. A second, read-only grid shows the characters
 * sharing the current record's main name. That grid reads soulStream_, which is refilled from a
 * snapshot file written from the address table whenever editing ends or a record is deleted. If
 * the address file cannot be read, loaded_ stays false, editing controls are disabled and nothing
 * is ever saved over the file. Each non-spontaneous show retries the load, rebuilds the pick lists
 * and applies request_. Closing saves.
 */
#include "memo/ui/YorraClockAddress2Form.h"

#include "memo/AddressRules.h"
#include "memo/FilterCheck.h"
#include "memo/MemoTables.h"
#include "memo/ui/FieldControls.h"
#include "shell/ui/KuDBGrid.h"
#include "shell/ui/ProgramFonts.h"
#include "shell/ui/WindowShape.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using enum TDBGridOption;
using enum TDBGridOptionKu;

// Both tables sort by main name, then name, then ID.
const char* const AddressIndex = "MainName;Name;ID";
const QColor GridColor(255, 255, 224);
const QColor MainNameColor(255, 204, 153);
const QColor TemochiColumnColor(224, 255, 255);
const QColor Yellow(255, 255, 0);

// Column positions in the main grid. They must match the order passed to SetColumns, because
// ApplyPickLists addresses the guild and server columns by them.
enum { colName, colMainName, colGuild, colServerName };

QStringList ToQStringList(const std::vector<std::string>& list) {
    QStringList result;
    for (const std::string& item : list)
        result << QString::fromStdString(item);
    return result;
}

// Every column starts 80 px wide. Passing no colour leaves an invalid QColor.
TKuColumn Column(const char* field, const char* caption, const QColor& colour = {}) {
    TKuColumn column;
    column.FieldName = QString::fromLatin1(field);
    column.Title.Caption = QString::fromUtf8(caption);
    column.Width = 80;
    column.Color = colour;
    return column;
}

void SetBaseColor(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, colour);
    control->setPalette(palette);
}

QColor WindowColour() {
    return QApplication::palette().color(QPalette::Base);
}

bool IsEditing(TDataSetState state) {
    return state == TDataSetState::Edit || state == TDataSetState::Insert;
}

QLabel* NamedLabel(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QPushButton* NamedButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

// Flags give a title bar with system menu, minimise and close, but no maximise button.
TYorraClockAddress2Form::TYorraClockAddress2Form(TProgramServices& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      s_(services), addresTable_(AddressTableFields()), soulStream_(AddressTableFields()) {
    setObjectName(QStringLiteral("YorraClockAddress2Form"));
    setWindowTitle(QStringLiteral("おともだちの輪"));
    // Closing only hides the window, so the tables and lists carry over to the next show.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(665, 473);
    lastWindowState_ = windowState();
    CreateControls();
    connect(&addresSource_, &TDataSource::StateChange, this,
            &TYorraClockAddress2Form::AddresDataSourceStateChange);
    connect(&addresSource_, &TDataSource::UpdateData, this,
            &TYorraClockAddress2Form::AddresDataSourceUpdateData);
    // Any record move or field change re-filters the owned-characters grid.
    connect(&addresSource_, &TDataSource::DataChange, this,
            [this](TField*) { RefreshOwnedCharacters(); });
    addresTable_.SetIndexFieldNames(AddressIndex);
    soulStream_.SetIndexFieldNames(AddressIndex);
    soulStream_.SetLogChanges(false); // a view only, never saved
    // Reports a failed load to the user. The data sources are attached only afterwards.
    LoadAddresTable(true);
    addresSource_.SetDataSet(&addresTable_);
    soulStreamSource_.SetDataSet(&soulStream_);
    // The snapshot is written only from a table that actually loaded.
    if (loaded_)
        SaveSoulStreamSnapshot();
    UpdateReadOnlyState();
}

// The grids are child widgets deleted by the QWidget destructor, which runs after the data-source
// members are gone. Detaching here keeps the grids from reaching destroyed sources.
TYorraClockAddress2Form::~TYorraClockAddress2Form() {
    addressKuDBGrid_->SetDataSource(nullptr);
    temochiKuDBGrid_->SetDataSource(nullptr);
    addresSource_.SetDataSet(nullptr);
    soulStreamSource_.SetDataSet(nullptr);
}

void TYorraClockAddress2Form::CreateControls() {
    setFont(PGothicFont(12));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* filterRow = new QHBoxLayout;
    auto* filterLabel = NamedLabel(QStringLiteral("しぼりこみ(&F)"), "MemoFilterWordLabel", this);
    addresFilterEdit_ = new QLineEdit(this);
    addresFilterEdit_->setObjectName(QStringLiteral("AddresFilterEdit"));
    filterLabel->setBuddy(addresFilterEdit_);
    setAddresFilterBitBtn_ =
        NamedButton(QStringLiteral("ﾒｲﾝｷｬﾗ名でしぼりこみ"), "SetAddresFilterBitBtn", this);
    addresFilterLabel_ =
        NamedLabel(QString::fromUtf8(kNotFilteredText.data()), "AddresFilterLabel", this);
    addresFilterLabel_->setText(QStringLiteral("一覧はしぼりこんでいません"));
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(addresFilterEdit_, 1);
    filterRow->addWidget(setAddresFilterBitBtn_);
    filterRow->addWidget(addresFilterLabel_, 1);
    layout->addLayout(filterRow);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    addressKuDBGrid_ = new TKuDBGrid(this);
    addressKuDBGrid_->setObjectName(QStringLiteral("AddressKuDBGrid"));
    left->addWidget(addressKuDBGrid_, 1);
    auto* listButtons = new QHBoxLayout;
    addBitBtn2_ = NamedButton(QStringLiteral("手持ちｷｬﾗをふやす(&F)"), "AddBitBtn2", this);
    addBitBtn1_ = NamedButton(QStringLiteral("新規でふやす(&F)"), "AddBitBtn1", this);
    deleteBitBtn_ = NamedButton(QStringLiteral("へらす(&H)"), "DeleteBitBtn", this);
    listButtons->addWidget(addBitBtn2_);
    listButtons->addWidget(addBitBtn1_);
    listButtons->addWidget(deleteBitBtn_);
    left->addLayout(listButtons);
    body->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* detail = new QGroupBox(QStringLiteral(" キャラクタ詳細 "), this);
    detail->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(detail);
    nameDBEdit_ = new TFieldLineEdit(detail);
    nameDBEdit_->setObjectName(QStringLiteral("NameDBEdit"));
    mainNameDBComboBox_ = new TFieldComboBox(detail);
    mainNameDBComboBox_->setObjectName(QStringLiteral("MainNameDBComboBox"));
    SetBaseColor(mainNameDBComboBox_, MainNameColor);
    guildDBComboBox_ = new TFieldComboBox(detail);
    guildDBComboBox_->setObjectName(QStringLiteral("GuildDBComboBox"));
    serverDBComboBox_ = new TFieldComboBox(detail);
    serverDBComboBox_->setObjectName(QStringLiteral("ServerDBComboBox"));
    grid->addWidget(NamedLabel(QStringLiteral("キャラ名"), "NameLabel", detail), 0, 0);
    grid->addWidget(nameDBEdit_, 0, 1);
    grid->addWidget(NamedLabel(QStringLiteral("ﾒｲﾝｷｬﾗ名"), "MainNameLabel", detail), 1, 0);
    grid->addWidget(mainNameDBComboBox_, 1, 1);
    grid->addWidget(NamedLabel(QStringLiteral("ギルド名"), "GuildLabel", detail), 2, 0);
    grid->addWidget(guildDBComboBox_, 2, 1);
    grid->addWidget(NamedLabel(QStringLiteral("サーバ名"), "ServerLabel", detail), 3, 0);
    grid->addWidget(serverDBComboBox_, 3, 1);
    memoDBMemo_ = new TFieldTextEdit(detail);
    memoDBMemo_->setObjectName(QStringLiteral("MemoDBMemo"));
    grid->addWidget(memoDBMemo_, 4, 0, 1, 2);
    auto* postRow = new QHBoxLayout;
    dbOkBitBtn_ = NamedButton(QStringLiteral("変更する(&Y)"), "DBOkBitBtn", detail);
    dbCancelBitBtn_ = NamedButton(QStringLiteral("変更やめた(&N)"), "DBCancelBitBtn", detail);
    postRow->addStretch(1);
    postRow->addWidget(dbOkBitBtn_);
    postRow->addWidget(dbCancelBitBtn_);
    grid->addLayout(postRow, 5, 0, 1, 2);
    right->addWidget(detail, 1);
    temochiGroupBox_ = new QGroupBox(this);
    temochiGroupBox_->setObjectName(QStringLiteral("TemochiGroupBox"));
    auto* temochiLayout = new QVBoxLayout(temochiGroupBox_);
    temochiKuDBGrid_ = new TKuDBGrid(temochiGroupBox_);
    temochiKuDBGrid_->setObjectName(QStringLiteral("TemochiKuDBGrid"));
    temochiLayout->addWidget(temochiKuDBGrid_);
    right->addWidget(temochiGroupBox_, 1);
    body->addLayout(right, 1);
    layout->addLayout(body, 1);

    auto* bottom = new QHBoxLayout;
    readOnlyLabel_ = NamedLabel(QString(), "ReadOnlyLabel", this);
    readOnlyLabel_->setStyleSheet(QStringLiteral("color: rgb(255,0,0); font-weight: bold;"));
    readOnlyLabel_->setWordWrap(true);
    readOnlyLabel_->hide();
    closeBitBtn_ = NamedButton(QStringLiteral("おわったよ(&C)"), "CloseBitBtn", this);
    bottom->addWidget(readOnlyLabel_, 1);
    bottom->addWidget(closeBitBtn_);
    layout->addLayout(bottom);

    // Binds each detail control to a field of the current address record through the same source
    // as the main grid.
    const std::pair<TFieldLink*, const char*> links[] = {
        {&nameDBEdit_->Link(), "Name"},       {&mainNameDBComboBox_->Link(), "MainName"},
        {&guildDBComboBox_->Link(), "Guild"}, {&serverDBComboBox_->Link(), "ServerName"},
        {&memoDBMemo_->Link(), "FreeMemo"},
    };
    for (const auto& [link, field] : links) {
        link->SetDataField(field);
        link->SetDataSource(&addresSource_);
    }
    SetUpGrids();

    // textEdited fires only on user typing, not on setText. Code that sets the text must refresh
    // the filter itself, as SetAddresFilterBitBtnClick and FormShow do.
    connect(addresFilterEdit_, &QLineEdit::textEdited, this,
            &TYorraClockAddress2Form::AddresFilterEditChange);
    connect(addresFilterEdit_, &QLineEdit::returnPressed, this,
            &TYorraClockAddress2Form::AddresFilterEditChange);
    connect(setAddresFilterBitBtn_, &QPushButton::clicked, this,
            &TYorraClockAddress2Form::SetAddresFilterBitBtnClick);
    connect(addBitBtn1_, &QPushButton::clicked, this, &TYorraClockAddress2Form::AddBitBtn1Click);
    connect(addBitBtn2_, &QPushButton::clicked, this, &TYorraClockAddress2Form::AddBitBtn2Click);
    connect(deleteBitBtn_, &QPushButton::clicked, this,
            &TYorraClockAddress2Form::DeleteBitBtnClick);
    connect(dbOkBitBtn_, &QPushButton::clicked, this, &TYorraClockAddress2Form::DBOkBitBtnClick);
    connect(dbCancelBitBtn_, &QPushButton::clicked, this,
            &TYorraClockAddress2Form::DBCancelBitBtnClick);
    connect(closeBitBtn_, &QPushButton::clicked, this, &QWidget::close);
}

void TYorraClockAddress2Form::SetUpGrids() {
    TKuDBGrid* list = addressKuDBGrid_;
    list->SetMessageBox(&s_.Messages);
    list->SetColor(GridColor);
    // Row stripe colours for the editable list; the last two slots are left default.
    list->SetStripeRowColors({TKuColor{255, 255, 160}, TKuColor{255, 204, 96}, {}, {}});
    list->SetOptionsKu({dgxBoolCheckBox, dgxNotCtrlDelKey});
    list->SetOptions(
        {dgEditing, dgTitles, dgColLines, dgRowLines, dgAlwaysShowSelection, dgCancelOnExit});
    list->SetTitleHeight(16);
    list->SetColumns({Column("Name", "キャラ名"), Column("MainName", "ﾒｲﾝｷｬﾗ名", MainNameColor),
                      Column("Guild", "ギルド名"), Column("ServerName", "サーバ名")});
    list->SetDataSource(&addresSource_);

    // The owned-characters grid follows the snapshot table, not the address table, and cannot be
    // edited.
    TKuDBGrid* owned = temochiKuDBGrid_;
    owned->SetMessageBox(&s_.Messages);
    owned->SetColor(WindowColour());
    owned->SetStripeRowColors({TKuColor{255, 255, 160}, TKuColor{166, 202, 240}, {}, {}});
    owned->SetOptionsKu({dgxBoolCheckBox, dgxNotCtrlDelKey});
    owned->SetOptions({dgTitles, dgColLines, dgRowLines, dgAlwaysShowSelection});
    owned->SetTitleHeight(16);
    owned->SetReadOnly(true);
    owned->SetColumns({Column("Name", "キャラ名", TemochiColumnColor),
                       Column("Guild", "ギルド名", TemochiColumnColor),
                       Column("ServerName", "サーバ名", TemochiColumnColor)});
    owned->SetDataSource(&soulStreamSource_);
}

// The filter is switched off before loading. On failure the file is left untouched and loaded_
// goes false. The message is shown only when reportFailure is set, so the silent retry in FormShow
// does not nag. Returns loaded_.
bool TYorraClockAddress2Form::LoadAddresTable(bool reportFailure) {
    const std::string file = s_.Paths.GetAddressFileName();
    try {
        addresTable_.SetFiltered(false);
        addresTable_.LoadFromFile(file);
        loaded_ = true;
    } catch (const std::exception& e) {
        loaded_ = false;
        if (reportFailure) {
            PlaySound(s_.Ini.CancelWavFileName());
            s_.Messages.Show(
                this,
                QStringLiteral("おともだちの輪のファイルを読み込めませんでした。\r\n") +
                    QString::fromStdString(file) + QStringLiteral("\r\n") +
                    QString::fromStdString(e.what()) +
                    QStringLiteral("\r\nファイルはそのまま残して、読み取り専用で開きます。"),
                TMsgType::Error, TMsgButtons::Ok);
        }
    }
    return loaded_;
}

// The notice names the address file and is shown only while the load has failed. The same flag
// gates every control that could change the table.
void TYorraClockAddress2Form::UpdateReadOnlyState() {
    readOnlyLabel_->setText(
        QStringLiteral("ファイルを読み込めなかったので読み取り専用です（保存しません）: ") +
        QString::fromStdString(s_.Paths.GetAddressFileName()));
    readOnlyLabel_->setVisible(!loaded_);
    for (QWidget* control : std::initializer_list<QWidget*>{
             addBitBtn1_, addBitBtn2_, deleteBitBtn_, mainNameDBComboBox_, guildDBComboBox_,
             serverDBComboBox_, setAddresFilterBitBtn_})
        control->setEnabled(loaded_);
    nameDBEdit_->setReadOnly(!loaded_);
    memoDBMemo_->setReadOnly(!loaded_);
    addressKuDBGrid_->SetReadOnly(!loaded_);
}

// Returns to the last state recorded while not minimised, for example maximised or normal.
void TYorraClockAddress2Form::RestoreFromMinimized() {
    if (isMinimized())
        setWindowState(lastWindowState_);
}

void TYorraClockAddress2Form::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Minimised states are never recorded, so RestoreFromMinimized cannot restore back into a
    // minimised state.
    if (e->type() == QEvent::WindowStateChange && !isMinimized())
        lastWindowState_ = windowState();
}

void TYorraClockAddress2Form::PlaySound(const std::string& file) {
    s_.Ini.PlaySoundFile(file);
}

void TYorraClockAddress2Form::ShowError(const QString& text) {
    PlaySound(s_.Ini.CancelWavFileName());
    s_.Messages.Show(this, text, TMsgType::Error, TMsgButtons::Ok);
}

// True only when a loaded table has at least one visible record, which is the condition for
// reading the current record's fields.
bool TYorraClockAddress2Form::Listed() const {
    return loaded_ && addresTable_.RecordCount() > 0;
}

// Writes the whole address table to the snapshot file, which is what the owned-characters grid
// reads. A write error is shown to the user and not rethrown.
void TYorraClockAddress2Form::SaveSoulStreamSnapshot() {
    if (!loaded_)
        return;
    const std::string file = s_.Paths.GetSoulStreamFileName();
    try {
        addresTable_.SaveToFile(file);
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("手持ちキャラクタの一覧を書けませんでした。\r\n") +
                  QString::fromStdString(file) + QStringLiteral("\r\n") +
                  QString::fromStdString(e.what()));
    }
}

// The owned-characters refresh runs even when loading the snapshot fails, so the caption still
// follows the current record.
void TYorraClockAddress2Form::LoadSoulStreamSnapshot() {
    if (!loaded_)
        return;
    try {
        soulStream_.SetFiltered(false);
        soulStream_.LoadFromFile(s_.Paths.GetSoulStreamFileName());
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
    }
    RefreshOwnedCharacters();
}

void TYorraClockAddress2Form::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Spontaneous shows, such as the system restoring the window, skip the reload. Only shows
    // requested by the program run FormShow.
    if (e->spontaneous())
        return;
    try {
        FormShow();
    } catch (const std::exception& ex) {
        // An error in FormShow is reported, but the window is still marked visible and reshaped.
        ShowError(QString::fromStdString(ex.what()));
    }
    s_.FormVisible.Address = true;
    ResetWindowShape(this);
}

void TYorraClockAddress2Form::FormShow() {
    // A silent retry of a failed load. On success the source is reattached, a fresh snapshot is
    // written and the controls are unlocked.
    if (!loaded_ && LoadAddresTable(false)) {
        addresSource_.SetDataSet(&addresTable_);
        SaveSoulStreamSnapshot();
        UpdateReadOnlyState();
    }
    LoadSoulStreamSnapshot();
    addresFilterEdit_->setFocus();
    // Guild names are rebuilt from scratch and server names start from the preset list on every
    // show. mainNames_ is not cleared, so it only grows.
    guilds_.clear();
    servers_ = PresetServerNames();
    if (loaded_) {
        // Pending edits are posted before scanning. Controls are disabled during the scan and
        // re-enabled on both the normal and the exception path.
        addresSource_.Post();
        addresTable_.DisableControls();
        try {
            addresTable_.SetFiltered(false);
            const int main = addresTable_.FieldByName("MainName").Index();
            const int guild = addresTable_.FieldByName("Guild").Index();
            const int server = addresTable_.FieldByName("ServerName").Index();
            for (int row = 0; row < addresTable_.RecordCount(); ++row) {
                // Blank names are skipped. AddGroupName adds a name to its list, and its result
                // tells whether the list grew.
                if (auto name = ViewText(addresTable_, row, main); !name.empty())
                    AddGroupName(mainNames_, name);
                if (auto name = ViewText(addresTable_, row, guild); !name.empty())
                    AddGroupName(guilds_, name);
                if (auto name = ViewText(addresTable_, row, server); !name.empty())
                    AddGroupName(servers_, name);
            }
            addresTable_.First();
        } catch (...) {
            addresTable_.EnableControls();
            throw;
        }
        addresTable_.EnableControls();
    }
    mainNameDBComboBox_->SetItems(ToQStringList(mainNames_));
    ApplyPickLists();
    // Only a non-empty requested word replaces the filter text. Otherwise the previous text stays.
    if (!request_.Word.empty())
        addresFilterEdit_->setText(QString::fromStdString(request_.Word));
    // Always runs, so the label and colour are set even when the table did not load.
    RefreshAddresFilter();
    // Jumps to the requested ID only after filtering, and only for positive IDs.
    if (request_.Id > 0 && loaded_)
        addresTable_.Locate("ID", static_cast<std::int32_t>(request_.Id));
}

void TYorraClockAddress2Form::ApplyPickLists() {
    guildDBComboBox_->SetItems(ToQStringList(guilds_));
    serverDBComboBox_->SetItems(ToQStringList(servers_));
    // Columns are copied, changed and set back, so pick lists are replaced whole.
    TKuColumn guild = addressKuDBGrid_->Columns()[colGuild];
    guild.PickList = ToQStringList(guilds_);
    addressKuDBGrid_->SetColumn(colGuild, guild);
    TKuColumn server = addressKuDBGrid_->Columns()[colServerName];
    server.PickList = ToQStringList(servers_);
    addressKuDBGrid_->SetColumn(colServerName, server);
}

void TYorraClockAddress2Form::AddresFilterEditChange() {
    PlaySound(s_.Ini.ClickWavFileName());
    try {
        RefreshAddresFilter();
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
    }
}

// The label and the box colour come from the word alone. On a loaded table the filter is applied
// while trying to keep the current record. Example: current ID 7 is still visible after filtering,
// so the cursor stays on it; if 7 is filtered out, it moves to the first row.
void TYorraClockAddress2Form::RefreshAddresFilter() {
    const std::string word = addresFilterEdit_->text().toStdString();
    const TFilterStatus status = AddressFilterStatus(word);
    addresFilterLabel_->setText(QString::fromStdString(status.Text));
    SetBaseColor(addresFilterEdit_, status.WordMarked ? Yellow : WindowColour());
    if (!loaded_)
        return;
    std::optional<std::int32_t> currentId;
    // Posting first stores any pending edit before the ID is read and the filter changes the
    // visible rows.
    addresSource_.Post();
    if (addresTable_.RecordCount() > 0)
        currentId = addresTable_.FieldByName("ID").AsInteger();
    addresTable_.DisableControls();
    try {
        RunAddressFilter(addresTable_, word);
        if (!currentId || !addresTable_.Locate("ID", *currentId))
            addresTable_.First();
    } catch (...) {
        addresTable_.EnableControls();
        throw;
    }
    addresTable_.EnableControls();
}

void TYorraClockAddress2Form::AddresDataSourceStateChange() {
    const TDataSetState state = addresSource_.State();
    // FilterCheck is set to true once per new record. inserting_ keeps repeated Insert
    // notifications, including any raised by setting the field itself, from setting it again.
    if (state == TDataSetState::Insert && !inserting_) {
        inserting_ = true;
        addresTable_.DisableControls();
        addresTable_.FieldByName("FilterCheck").SetAsBoolean(true);
        addresTable_.EnableControls();
    }
    if (state != TDataSetState::Insert)
        inserting_ = false;
    const bool editing = IsEditing(state);
    dbOkBitBtn_->setEnabled(editing);
    dbCancelBitBtn_->setEnabled(editing);
    // When editing ends, whether by post or cancel, the snapshot is rewritten and reloaded, so the
    // owned-characters grid sees the change.
    if (editing) {
        editingSeen_ = true;
    } else if (editingSeen_) {
        editingSeen_ = false;
        SaveSoulStreamSnapshot();
        LoadSoulStreamSnapshot();
    }
}

// Runs before a record is stored. It pulls the control values into the record, derives an empty
// main name from Name via MainNameBeforePost, and adds new names to the pick lists.
void TYorraClockAddress2Form::AddresDataSourceUpdateData() {
    for (TFieldLink* link :
         {&nameDBEdit_->Link(), &mainNameDBComboBox_->Link(), &guildDBComboBox_->Link(),
          &serverDBComboBox_->Link(), &memoDBMemo_->Link()})
        link->UpdateRecord();
    TField& main = addresTable_.FieldByName("MainName");
    const std::string name = addresTable_.FieldByName("Name").AsString();
    if (main.AsString().empty() && !name.empty())
        main.SetAsString(MainNameBeforePost(name, main.AsString()));
    // The main-name list is refreshed only when the name was new.
    if (!main.AsString().empty() && AddGroupName(mainNames_, main.AsString()))
        mainNameDBComboBox_->SetItems(ToQStringList(mainNames_));
    bool listsChanged = false;
    if (const std::string guild = addresTable_.FieldByName("Guild").AsString(); !guild.empty())
        listsChanged |= AddGroupName(guilds_, guild);
    if (const std::string server = addresTable_.FieldByName("ServerName").AsString();
        !server.empty())
        listsChanged |= AddGroupName(servers_, server);
    // The guild and server pick lists are reapplied once, and only if either list grew.
    if (listsChanged)
        ApplyPickLists();
}

void TYorraClockAddress2Form::RefreshOwnedCharacters() {
    // A record being inserted counts as current even though it is not yet listed. With no current
    // record the caption is built from empty names.
    const bool current = Listed() || addresSource_.State() == TDataSetState::Insert;
    const std::string name = current ? addresTable_.FieldByName("Name").AsString() : std::string();
    const std::string main =
        current ? addresTable_.FieldByName("MainName").AsString() : std::string();
    temochiGroupBox_->setTitle(QString::fromStdString(OwnedCharactersCaption(name, main)));
    // Without a loaded snapshot there is nothing to filter; only the caption is updated.
    if (!soulStream_.Active())
        return;
    soulStream_.DisableControls();
    try {
        RunOwnedCharactersFilter(soulStream_, main);
    } catch (const std::exception&) {
        soulStream_.EnableControls();
        throw;
    }
    soulStream_.EnableControls();
}

void TYorraClockAddress2Form::SetAddresFilterBitBtnClick() {
    PlaySound(s_.Ini.ClickWavFileName());
    if (!Listed())
        return;
    // Puts the current record's main name into the filter. setText emits no textEdited, so the
    // filter is run explicitly.
    addresFilterEdit_->setText(
        QString::fromStdString(addresTable_.FieldByName("MainName").AsString()));
    AddresFilterEditChange();
}

void TYorraClockAddress2Form::AddBitBtn1Click() {
    PlaySound(s_.Ini.ClickWavFileName());
    if (!loaded_)
        return;
    try {
        // An error from append is shown rather than thrown out of the click handler.
        addresSource_.Append();
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
    }
}

void TYorraClockAddress2Form::AddBitBtn2Click() {
    PlaySound(s_.Ini.ClickWavFileName());
    if (!loaded_)
        return;
    try {
        // Commits the combo box first, so the main name copied below is the one on screen.
        mainNameDBComboBox_->Link().UpdateRecord();
        const std::string main =
            Listed() ? addresTable_.FieldByName("MainName").AsString() : std::string();
        addresSource_.Append();
        // The new record starts with the same main name, which is how an extra character is added
        // under one player.
        if (!main.empty())
            addresTable_.FieldByName("MainName").SetAsString(main);
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
    }
}

void TYorraClockAddress2Form::DeleteBitBtnClick() {
    PlaySound(s_.Ini.OpenWindowWavFileName());
    // Two confirmations are asked. A No at either one plays the cancel sound and stops.
    if (s_.Messages.Show(this, QStringLiteral("この人の情報を消しちゃうけど、いいかなぁ？"),
                         TMsgType::Information, TMsgButtons::YesNo) != TMsgAnswer::Yes) {
        PlaySound(s_.Ini.CancelWavFileName());
        return;
    }
    PlaySound(s_.Ini.OpenWindowWavFileName());
    if (s_.Messages.Show(this,
                         QStringLiteral("本当にこのこの人の情報を消していい？\r\n"
                                        "確認しないで消すとしぃ～らないぞぉ～しらないぞぉ～♪"),
                         TMsgType::Warning, TMsgButtons::YesNo) != TMsgAnswer::Yes) {
        PlaySound(s_.Ini.CancelWavFileName());
        return;
    }
    if (!Listed() && addresSource_.State() != TDataSetState::Insert) {
        // Nothing listed: say so rather than let the table fail.
        PlaySound(s_.Ini.CancelWavFileName());
        s_.Messages.Show(this, QStringLiteral("消す人が一覧にいないよ。"), TMsgType::Information,
                         TMsgButtons::Ok);
        return;
    }
    try {
        // A record still being inserted is dropped with Cancel; a stored record is deleted.
        if (addresSource_.State() == TDataSetState::Insert)
            addresSource_.Cancel(); // never stored: dropping it is the delete
        else
            addresSource_.Delete();
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
        return;
    }
    // Refreshes the snapshot, because a delete from browse state gives no end-of-editing change to
    // trigger it.
    SaveSoulStreamSnapshot();
    LoadSoulStreamSnapshot();
    RefreshOwnedCharacters();
    PlaySound(s_.Ini.ClickWavFileName());
}

void TYorraClockAddress2Form::DBOkBitBtnClick() {
    PlaySound(s_.Ini.ClickWavFileName());
    try {
        addresSource_.Post();
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
    }
}

void TYorraClockAddress2Form::DBCancelBitBtnClick() {
    PlaySound(s_.Ini.CancelWavFileName());
    addresSource_.Cancel();
}

// Posts any pending edit, merges the change log into the data, then writes the file. On failure
// the edits stay in the window.
bool TYorraClockAddress2Form::SaveAddresTable() {
    if (!loaded_)
        return false; // never written over a file that did not load
    const std::string file = s_.Paths.GetAddressFileName();
    try {
        addresSource_.Post();
        addresTable_.MergeChangeLog();
        addresTable_.SaveToFile(file);
        return true;
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("おともだちの輪を保存できませんでした。\r\n") +
                  QString::fromStdString(file) + QStringLiteral("\r\n") +
                  QString::fromStdString(e.what()) +
                  QStringLiteral("\r\n書いた内容はこのウィンドウに残っています。"));
        return false;
    }
}

// Closing is refused only when a loaded table failed to save while a record is still being edited
// and the close is not silent. Otherwise the window closes even if the save failed, and a silent
// close skips the sound and the zoom effect.
void TYorraClockAddress2Form::closeEvent(QCloseEvent* e) {
    const bool saved = SaveAddresTable();
    if (!saved && loaded_ && !SilentClose && IsEditing(addresSource_.State())) {
        e->ignore();
        return;
    }
    if (!SilentClose) {
        PlaySound(s_.Ini.OkWavFileName());
        ZoomOutWindow(this);
    }
    s_.FormVisible.Address = false;
    e->accept();
}
