/*
 * Runs the memo pad window: a filterable grid of memos on the left and an editor bound to the
 * current memo on the right. The memo table is loaded from the memo file at construction, loaded
 * again on a later show if that first load failed, and written back by SaveMemoTable on every
 * close and after every map-place change. Edits travel from the field controls through memoSource_
 * into memoTable_. StateChange fills defaults for a new row, UpdateData normalises title, group,
 * flags and font size before the row is posted, and DataChange recomputes the edit lock. Clicks on
 * either group label raise an unlock count, which shows a hidden grid column and changes which
 * memos can be edited.
 */
#include "memo/ui/YorraClockMemoForm.h"

#include "memo/FilterCheck.h"
#include "memo/MemoTables.h"
#include "memo/ui/FieldControls.h"
#include "memo/ui/WebOpener.h"
#include "shell/ui/KuDBGrid.h"
#include "shell/ui/ProgramFonts.h"
#include "shell/ui/WindowShape.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

using enum TDBGridOption;
using enum TDBGridOptionKu;

// Semicolon-separated index fields handed to SetIndexFieldNames: rows sort by group, then area
// name, then ID.
const char* const MemoIndex = "MemoGroup;MapAreaName;ID";
// GridColor is the grid background. OwnColumnColor marks the title and area columns, and LockColor
// marks the SystemCheck column while it is read-only.
const QColor GridColor(255, 255, 224);
const QColor OwnColumnColor(224, 255, 255);
const QColor Yellow(255, 255, 0);
const QColor LockColor(224, 255, 255);

// Grid columns by position.
enum { colMemoGroup, colMemoTitle, colMapAreaName, colSystemCheck, colMapAlwaysDisplays };

// Converts using the view's explicit length, so the text does not have to be null-terminated.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList ToQStringList(const std::vector<std::string>& list) {
    QStringList result;
    for (const std::string& item : list)
        result << QString::fromStdString(item);
    return result;
}

// Builds a grid column with the field name read as Latin-1 and the caption as UTF-8; every other
// property keeps its default until the caller sets it.
TKuColumn Column(const char* field, const char* caption, int width) {
    TKuColumn column;
    column.FieldName = QString::fromLatin1(field);
    column.Title.Caption = QString::fromUtf8(caption);
    column.Width = width;
    return column;
}

// Works on a copy of the widget's palette and writes it back, so only the Base role changes (and
// Button for a non-editable combo box).
void SetBaseColor(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, colour);
    // A drop-down list without an edit paints its face with the button colour.
    if (const auto* combo = qobject_cast<QComboBox*>(control); combo && !combo->isEditable())
        palette.setColor(QPalette::Button, colour);
    control->setPalette(palette);
}

// Both colours are read from the application palette on each call, so they follow palette changes;
// they serve as the normal and the locked background.
QColor WindowColour() {
    return QApplication::palette().color(QPalette::Base);
}

QColor ButtonFaceColour() {
    return QApplication::palette().color(QPalette::Button);
}

// Edit and Insert are the only states in which Post or Cancel has a pending row to act on.
bool IsEditing(TDataSetState state) {
    return state == TDataSetState::Edit || state == TDataSetState::Insert;
}

// A null field becomes nullopt, so TMapPlace can tell an unset coordinate from a stored 0.
std::optional<int> OptionalInteger(const TField& field) {
    if (field.IsNull())
        return std::nullopt;
    return field.AsInteger();
}

// Inverse of OptionalInteger: nullopt sets the field back to null instead of writing 0.
void SetOptionalInteger(TField& field, std::optional<int> value) {
    if (value)
        field.SetAsInteger(*value);
    else
        field.Clear();
}

} // namespace

// Steps run in a fixed order. Controls exist before any signal is connected, the index is set
// before loading, and the load reports failure with a message box. Only then is the data set
// attached to the source, and the read-only state applied last.
TYorraClockMemoForm::TYorraClockMemoForm(TProgramServices& services, QWidget* parent)
    : QWidget(parent, Qt::Window), s_(services), memoTable_(MemoTableFields()) {
    setObjectName(QStringLiteral("YorraClockMemoForm"));
    setWindowTitle(QStringLiteral("めもちょう"));
    // Closing hides the window, so the loaded table and the unlock count survive until the next
    // show.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMinimumSize(800, 624);
    resize(800, 624);
    lastWindowState_ = windowState();
    CreateControls();
    connect(&memoSource_, &TDataSource::StateChange, this,
            &TYorraClockMemoForm::MemoDataSourceStateChange);
    connect(&memoSource_, &TDataSource::UpdateData, this,
            &TYorraClockMemoForm::MemoDataSourceUpdateData);
    connect(&memoSource_, &TDataSource::DataChange, this,
            [this](TField*) { UpdateMemoEditLock(); });
    memoTable_.SetIndexFieldNames(MemoIndex);
    LoadMemoTable(true);
    memoSource_.SetDataSet(&memoTable_);
    UpdateReadOnlyState();
}

// Member destructors run before QWidget deletes its child widgets. Detaching here keeps the
// still-living grid from reaching a destroyed source or table.
TYorraClockMemoForm::~TYorraClockMemoForm() {
    memoKuDBGrid_->SetDataSource(nullptr);
    memoSource_.SetDataSet(nullptr);
}

// The connects at the end need CreateEditor to have run first, because it creates the URL, OK and
// cancel buttons that they use.
void TYorraClockMemoForm::CreateControls() {
    setFont(PGothicFont(12));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(CreateFilterBar());

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setChildrenCollapsible(false);
    auto* listPane = new QWidget(splitter);
    // Together with setChildrenCollapsible(false), this keeps the splitter from squeezing the list
    // away.
    listPane->setMinimumWidth(268);
    auto* listLayout = new QVBoxLayout(listPane);
    listLayout->setContentsMargins(0, 0, 0, 0);
    memoKuDBGrid_ = new TKuDBGrid(listPane);
    memoKuDBGrid_->setObjectName(QStringLiteral("MemoKuDBGrid"));
    SetUpGrid();
    listLayout->addWidget(memoKuDBGrid_, 1);
    auto* listButtons = new QHBoxLayout;
    addBitBtn_ = new QPushButton(QStringLiteral("ふやす(&F)"), listPane);
    addBitBtn_->setObjectName(QStringLiteral("AddBitBtn"));
    deleteBitBtn_ = new QPushButton(QStringLiteral("へらす(&H)"), listPane);
    deleteBitBtn_->setObjectName(QStringLiteral("DeleteBitBtn"));
    listButtons->addWidget(addBitBtn_);
    listButtons->addWidget(deleteBitBtn_);
    listButtons->addStretch(1);
    listLayout->addLayout(listButtons);
    splitter->addWidget(listPane);
    splitter->addWidget(CreateEditor());
    // The editor pane takes any extra width. The initial sizes 360 + 440 add up to the 800-pixel
    // window width.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({360, 440});
    layout->addWidget(splitter, 1);

    auto* bottom = new QHBoxLayout;
    readOnlyLabel_ = new QLabel(this);
    readOnlyLabel_->setObjectName(QStringLiteral("ReadOnlyLabel"));
    readOnlyLabel_->setStyleSheet(QStringLiteral("color: rgb(255,0,0); font-weight: bold;"));
    readOnlyLabel_->setWordWrap(true);
    readOnlyLabel_->hide();
    bottom->addWidget(readOnlyLabel_, 1);
    okBitBtn_ = new QPushButton(QStringLiteral("おわったよ(&C)"), this);
    okBitBtn_->setObjectName(QStringLiteral("OkBitBtn"));
    bottom->addStretch(0);
    bottom->addWidget(okBitBtn_);
    layout->addLayout(bottom);

    connect(addBitBtn_, &QPushButton::clicked, this, &TYorraClockMemoForm::AddBitBtnClick);
    connect(deleteBitBtn_, &QPushButton::clicked, this, &TYorraClockMemoForm::DeleteBitBtnClick);
    connect(urlOpenBitBtn_, &QPushButton::clicked, this, &TYorraClockMemoForm::URLOpenBitBtnClick);
    connect(dbOkBitBtn_, &QPushButton::clicked, this, &TYorraClockMemoForm::DBOkBitBtnClick);
    connect(dbCancelBitBtn_, &QPushButton::clicked, this,
            &TYorraClockMemoForm::DBCancelBitBtnClick);
    // Closing goes through closeEvent, which posts and saves the table.
    connect(okBitBtn_, &QPushButton::clicked, this, &QWidget::close);
}

QWidget* TYorraClockMemoForm::CreateFilterBar() {
    auto* box = new QGroupBox(QStringLiteral(" しぼりこみ "), this);
    box->setObjectName(QStringLiteral("MemoFilterGroupBox"));
    auto* row = new QHBoxLayout(box);
    auto* wordLabel = new QLabel(QStringLiteral("検索もじもじ(&M)"), box);
    wordLabel->setObjectName(QStringLiteral("MemoFilterWordLabel"));
    memoFilterWordEdit_ = new QLineEdit(box);
    memoFilterWordEdit_->setObjectName(QStringLiteral("MemoFilterWordEdit"));
    wordLabel->setBuddy(memoFilterWordEdit_);
    memoGroupLabel_ = new QLabel(QStringLiteral("グループ名(&G)"), box);
    memoGroupLabel_->setObjectName(QStringLiteral("MemoGroupLabel"));
    memoFilterGroupComboBox_ = new QComboBox(box);
    memoFilterGroupComboBox_->setObjectName(QStringLiteral("MemoFilterGroupComboBox"));
    memoFilterGroupComboBox_->setMinimumWidth(120);
    memoGroupLabel_->setBuddy(memoFilterGroupComboBox_);
    // Each press on this label counts as one unlock click in eventFilter.
    memoGroupLabel_->installEventFilter(this);
    memoFilterLabel_ = new QLabel(Q(kNotFilteredText), box);
    memoFilterLabel_->setObjectName(QStringLiteral("MemoFilterLabel"));
    row->addWidget(wordLabel);
    row->addWidget(memoFilterWordEdit_, 1);
    row->addWidget(memoGroupLabel_);
    row->addWidget(memoFilterGroupComboBox_);
    row->addWidget(memoFilterLabel_, 1);

    // Errors from refreshing the filter are shown in a message box rather than thrown out of a Qt
    // slot.
    auto refresh = [this] {
        PlaySound(s_.Ini.ClickWavFileName());
        try {
            RefreshMemoFilter();
        } catch (const std::exception& e) {
            ShowError(QString::fromStdString(e.what()));
        }
    };
    // textEdited fires only for user typing, not for setText, so FormShow's setText does not
    // refresh by itself; FormShow calls RefreshMemoFilter directly.
    connect(memoFilterWordEdit_, &QLineEdit::textEdited, this, refresh);
    connect(memoFilterWordEdit_, &QLineEdit::returnPressed, this, refresh);
    // ApplyGroupLists and AddGroup set filling_ while they repopulate the combo, so those index
    // changes do not start a refresh.
    connect(memoFilterGroupComboBox_, &QComboBox::currentIndexChanged, this, [this, refresh] {
        if (!filling_)
            refresh();
    });
    return box;
}

// The group box has no parent until the caller adds it to the splitter.
QWidget* TYorraClockMemoForm::CreateEditor() {
    auto* box = new QGroupBox(QStringLiteral(" めも内容 "));
    box->setObjectName(QStringLiteral("MemoGroupBox"));
    auto* layout = new QVBoxLayout(box);

    auto* groupRow = new QHBoxLayout;
    label1_ = new QLabel(QStringLiteral("グループ名(&O)"), box);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->installEventFilter(this);
    memoGroupDBComboBox_ = new TFieldComboBox(box);
    memoGroupDBComboBox_->setObjectName(QStringLiteral("MemoGroupDBComboBox"));
    memoGroupDBComboBox_->setMinimumWidth(160);
    label1_->setBuddy(memoGroupDBComboBox_);
    groupRow->addWidget(label1_);
    groupRow->addWidget(memoGroupDBComboBox_);
    groupRow->addStretch(1);
    layout->addLayout(groupRow);

    memoDBMemo_ = new TFieldTextEdit(box);
    memoDBMemo_->setObjectName(QStringLiteral("MemoDBMemo"));
    memoDBMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(memoDBMemo_, 1);

    auto* urlBox = new QGroupBox(QStringLiteral(" インターネットWebページアドレス "), box);
    urlBox->setObjectName(QStringLiteral("URLGroupBox"));
    auto* urlRow = new QHBoxLayout(urlBox);
    auto* urlLabel = new QLabel(QStringLiteral("URL"), urlBox);
    urlLabel->setObjectName(QStringLiteral("URLLabel"));
    urlDBEdit_ = new TFieldLineEdit(urlBox);
    urlDBEdit_->setObjectName(QStringLiteral("URLDBEdit"));
    // The tooltip shows the whole stored URL, which may be longer than the edit; with no linked
    // field it is cleared.
    connect(urlDBEdit_, &TFieldLineEdit::FieldTextChanged, this, [this] {
        TField* field = urlDBEdit_->Link().Field();
        urlDBEdit_->setToolTip(field ? QString::fromStdString(field->AsString()) : QString());
    });
    urlOpenBitBtn_ = new QPushButton(QStringLiteral("ひらく(&U)"), urlBox);
    urlOpenBitBtn_->setObjectName(QStringLiteral("URLOpenBitBtn"));
    urlIEOpenCheckBox_ = new TFieldCheckBox(QStringLiteral("IEで開く"), urlBox);
    urlIEOpenCheckBox_->setObjectName(QStringLiteral("URLIEOpenCheckBox"));
    urlRow->addWidget(urlLabel);
    urlRow->addWidget(urlDBEdit_, 1);
    urlRow->addWidget(urlOpenBitBtn_);
    urlRow->addWidget(urlIEOpenCheckBox_);
    layout->addWidget(urlBox);

    auto* mapBox = new QGroupBox(QStringLiteral(" マップラベル "), box);
    mapBox->setObjectName(QStringLiteral("MapLabelGroupBox"));
    auto* mapLayout = new QVBoxLayout(mapBox);
    auto* mapRow1 = new QHBoxLayout;
    auto* mapTitleLabel = new QLabel(QStringLiteral("ラベル"), mapBox);
    mapTitleLabel->setObjectName(QStringLiteral("MapTitleLabel"));
    mapTitleDBEdit_ = new TFieldLineEdit(mapBox);
    mapTitleDBEdit_->setObjectName(QStringLiteral("MapTitleDBEdit"));
    auto* label2 = new QLabel(QStringLiteral("フォントサイズ"), mapBox);
    label2->setObjectName(QStringLiteral("Label2"));
    fontSizeDBComboBox_ = new TFieldComboBox(mapBox);
    fontSizeDBComboBox_->setObjectName(QStringLiteral("FontSizeDBComboBox"));
    // The choices are text, while the linked FontSize field is an integer.
    fontSizeDBComboBox_->SetItems({"8", "9", "12", "24"});
    mapAlwaysDisplaysDBCheckBox_ = new TFieldCheckBox(QStringLiteral("常に表示"), mapBox);
    mapAlwaysDisplaysDBCheckBox_->setObjectName(QStringLiteral("MapAlwaysDisplaysDBCheckBox"));
    mapRow1->addWidget(mapTitleLabel);
    mapRow1->addWidget(mapTitleDBEdit_, 1);
    mapRow1->addWidget(label2);
    mapRow1->addWidget(fontSizeDBComboBox_);
    mapRow1->addWidget(mapAlwaysDisplaysDBCheckBox_);
    auto* mapRow2 = new QHBoxLayout;
    auto* label3 = new QLabel(QStringLiteral("エリア"), mapBox);
    label3->setObjectName(QStringLiteral("Label3"));
    mapAreaNameDBEdit_ = new TFieldLineEdit(mapBox);
    mapAreaNameDBEdit_->setObjectName(QStringLiteral("MapAreaNameDBEdit"));
    // The area name cannot be typed; it changes only through SetMapPlace.
    mapAreaNameDBEdit_->setReadOnly(true);
    SetBaseColor(mapAreaNameDBEdit_, ButtonFaceColour());
    mapEditBitBtn_ = new QPushButton(QStringLiteral("ばしょ(&I)"), mapBox);
    mapEditBitBtn_->setObjectName(QStringLiteral("MapEditBitBtn"));
    // The map link needs the map window, which this program does not have yet.
    mapEditBitBtn_->setEnabled(false);
    mapRow2->addWidget(label3);
    mapRow2->addWidget(mapAreaNameDBEdit_, 1);
    mapRow2->addWidget(mapEditBitBtn_);
    mapLayout->addLayout(mapRow1);
    mapLayout->addLayout(mapRow2);
    layout->addWidget(mapBox);

    auto* postRow = new QHBoxLayout;
    systemCheckLabel_ = new QLabel(QStringLiteral("このメモは変更できないの～"), box);
    systemCheckLabel_->setObjectName(QStringLiteral("SystemCheckLabel"));
    systemCheckLabel_->setStyleSheet(QStringLiteral("color: rgb(255,0,0); font-weight: bold;"));
    systemCheckLabel_->hide();
    dbOkBitBtn_ = new QPushButton(QStringLiteral("変更する(&Y)"), box);
    dbOkBitBtn_->setObjectName(QStringLiteral("DBOkBitBtn"));
    dbCancelBitBtn_ = new QPushButton(QStringLiteral("変更やめた(&N)"), box);
    dbCancelBitBtn_->setObjectName(QStringLiteral("DBCancelBitBtn"));
    postRow->addWidget(systemCheckLabel_, 1);
    postRow->addWidget(dbOkBitBtn_);
    postRow->addWidget(dbCancelBitBtn_);
    layout->addLayout(postRow);

    // Binds each editor control to its field, all through memoSource_. MemoDataSourceUpdateData
    // flushes the five text and combo links by hand before a post.
    const std::pair<TFieldLink*, const char*> links[] = {
        {&memoGroupDBComboBox_->Link(), "MemoGroup"},
        {&memoDBMemo_->Link(), "MemoMemo"},
        {&urlDBEdit_->Link(), "httpUrl"},
        {&urlIEOpenCheckBox_->Link(), "URLIEOpen"},
        {&mapTitleDBEdit_->Link(), "MapTitle"},
        {&fontSizeDBComboBox_->Link(), "FontSize"},
        {&mapAlwaysDisplaysDBCheckBox_->Link(), "MapAlwaysDisplays"},
        {&mapAreaNameDBEdit_->Link(), "MapAreaName"},
    };
    for (const auto& [link, field] : links) {
        link->SetDataField(field);
        link->SetDataSource(&memoSource_);
    }
    return box;
}

// Column order must match the col... enum, because lock and pick-list updates address columns by
// position. The title is read-only because UpdateData derives it from the memo text.
// MapAlwaysDisplays stays hidden until ShowUnlockedColumn shows it.
void TYorraClockMemoForm::SetUpGrid() {
    TKuDBGrid* grid = memoKuDBGrid_;
    grid->SetMessageBox(&s_.Messages);
    grid->SetColor(GridColor);
    grid->SetStripeRowColors({TKuColor{255, 255, 160}, TKuColor{166, 202, 240}, {}, {}});
    grid->SetOptionsKu({dgxBoolCheckBox, dgxNotCtrlDelKey});
    grid->SetOptions(
        {dgEditing, dgTitles, dgColLines, dgRowLines, dgAlwaysShowSelection, dgCancelOnExit});
    grid->SetTitleHeight(16);
    TKuColumn group = Column("MemoGroup", "グループ名", 70);
    TKuColumn title = Column("MemoTitle", "内容", 160);
    title.ReadOnly = true;
    title.Color = OwnColumnColor;
    TKuColumn area = Column("MapAreaName", "エリア", 80);
    area.Color = OwnColumnColor;
    TKuColumn system = Column("SystemCheck", "編集不可", 64);
    system.ReadOnly = true;
    system.Color = LockColor;
    TKuColumn always = Column("MapAlwaysDisplays", "常に表示", 64);
    always.Visible = false;
    grid->SetColumns({group, title, area, system, always});
    grid->SetDataSource(&memoSource_);
}

// The filter is switched off before loading so the fresh table does not start filtered. On failure
// loaded_ goes false, the file is left alone, and a message appears only when reportFailure is
// set. The constructor sets it, while the retry in FormShow stays silent on every later show.
bool TYorraClockMemoForm::LoadMemoTable(bool reportFailure) {
    const std::string file = s_.Paths.GetMemoFileName();
    try {
        memoTable_.SetFiltered(false);
        memoTable_.LoadFromFile(file);
        loaded_ = true;
    } catch (const std::exception& e) {
        loaded_ = false;
        if (reportFailure) {
            PlaySound(s_.Ini.CancelWavFileName());
            s_.Messages.Show(this,
                             QStringLiteral("めもちょうのファイルを読み込めませんでした。\r\n") +
                                 QString::fromStdString(file) + QStringLiteral("\r\n") +
                                 QString::fromStdString(e.what()) +
                                 QStringLiteral("\r\nファイルはそのまま残して、"
                                                "めもちょうは読み取り専用で開きます。"),
                             TMsgType::Error, TMsgButtons::Ok);
        }
    }
    return loaded_;
}

// The label text is always refreshed but shown only when the load failed. Adding is disabled in
// that case, and the other editing controls follow through UpdateMemoEditLock.
void TYorraClockMemoForm::UpdateReadOnlyState() {
    readOnlyLabel_->setText(
        QStringLiteral("ファイルを読み込めなかったので読み取り専用です（保存しません）: ") +
        QString::fromStdString(s_.Paths.GetMemoFileName()));
    readOnlyLabel_->setVisible(!loaded_);
    addBitBtn_->setEnabled(loaded_);
    UpdateMemoEditLock();
}

// Takes effect at the next FormShow, which reads its Id, Group and Word.
void TYorraClockMemoForm::SetRequest(const TMemoWindowRequest& request) {
    request_ = request;
}

// Returns to the last state that was not minimised, as recorded by changeEvent. A maximised window
// that was minimised therefore comes back maximised.
void TYorraClockMemoForm::RestoreFromMinimized() {
    if (isMinimized())
        setWindowState(lastWindowState_);
}

void TYorraClockMemoForm::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && !isMinimized())
        lastWindowState_ = windowState();
}

// Presses on either group label are counted but still passed on unchanged.
bool TYorraClockMemoForm::eventFilter(QObject* watched, QEvent* e) {
    if ((watched == memoGroupLabel_ || watched == label1_) && e->type() == QEvent::MouseButtonPress)
        UnlockLabelClick();
    return QWidget::eventFilter(watched, e);
}

// FormVisible.Memo and the window shape are updated on every show, even when FormShow throws.
void TYorraClockMemoForm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (e->spontaneous())
        return; // restored by the window system: not a showing of the pad
    try {
        FormShow();
    } catch (const std::exception& ex) {
        ShowError(QString::fromStdString(ex.what()));
    }
    s_.FormVisible.Memo = true;
    ResetWindowShape(this);
}

// Retries a failed load without a message. On success it sets the source to the table again and
// refreshes the read-only state before the filter is rebuilt.
void TYorraClockMemoForm::FormShow() {
    if (!loaded_ && LoadMemoTable(false)) {
        memoSource_.SetDataSet(&memoTable_);
        UpdateReadOnlyState();
    }
    ShowUnlockedColumn();
    memoFilterWordEdit_->setFocus();
    // The previously chosen group, if any, is remembered before FillGroupLists rebuilds the combo
    // and passed to SelectMemoFilterGroup alongside the request's Id and Group.
    std::optional<std::string> previous;
    if (memoFilterGroupComboBox_->currentIndex() >= 0)
        previous = memoFilterGroupComboBox_->currentText().toStdString();
    FillGroupLists();
    const std::string selected =
        SelectMemoFilterGroup(filterGroups_, request_.Id, request_.Group, previous);
    {
        // Blocks currentIndexChanged so that setting the index does not start a second refresh
        // before RefreshMemoFilter below.
        const QSignalBlocker quiet(memoFilterGroupComboBox_);
        memoFilterGroupComboBox_->setCurrentIndex(FindGroupName(filterGroups_, selected));
    }
    // An empty request word leaves whatever the filter edit already holds.
    if (!request_.Word.empty())
        memoFilterWordEdit_->setText(QString::fromStdString(request_.Word));
    RefreshMemoFilter();
    // Runs after the filter, so the requested memo is selected only when it passes the filter; the
    // result of Locate is ignored.
    if (request_.Id > 0 && loaded_)
        memoTable_.Locate("ID", static_cast<std::int32_t>(request_.Id));
}

// Starts from the fixed filter and pick lists, then adds every non-empty group name from all rows.
// The pending edit is posted first so its group is counted. The filter is left off, so the caller
// must run RefreshMemoFilter afterwards. Controls are re-enabled on both the normal and the
// exception path.
void TYorraClockMemoForm::FillGroupLists() {
    filterGroups_ = MemoFilterGroups();
    pickGroups_ = MemoPickGroups();
    if (loaded_) {
        memoSource_.Post();
        memoTable_.DisableControls();
        try {
            memoTable_.SetFiltered(false);
            const int group = memoTable_.FieldByName("MemoGroup").Index();
            for (int row = 0; row < memoTable_.RecordCount(); ++row) {
                // Values that do not hold a string, such as nulls, are skipped.
                const auto* name = std::get_if<std::string>(&memoTable_.ViewValue(row, group));
                if (name && !name->empty()) {
                    AddGroupName(filterGroups_, *name);
                    AddGroupName(pickGroups_, *name);
                }
            }
            memoTable_.First();
        } catch (...) {
            memoTable_.EnableControls();
            throw;
        }
        memoTable_.EnableControls();
    }
    ApplyGroupLists();
}

// The filter combo keeps its current text when the new list still has it and falls back to index 0
// otherwise. For example, a current group missing from the rebuilt list leaves the first entry
// selected. The editor combo gets the filter list, while the grid's pick list gets the separate
// pick list.
void TYorraClockMemoForm::ApplyGroupLists() {
    const QStringList filter = ToQStringList(filterGroups_);
    {
        filling_ = true;
        const QString current = memoFilterGroupComboBox_->currentText();
        memoFilterGroupComboBox_->clear();
        memoFilterGroupComboBox_->addItems(filter);
        const int index = memoFilterGroupComboBox_->findText(current);
        memoFilterGroupComboBox_->setCurrentIndex(index >= 0 ? index : 0);
        filling_ = false;
    }
    memoGroupDBComboBox_->SetItems(filter);
    // Grid columns are read and written by value, so the copy must be stored back with SetColumn.
    TKuColumn column = memoKuDBGrid_->Columns()[colMemoGroup];
    column.PickList = ToQStringList(pickGroups_);
    memoKuDBGrid_->SetColumn(colMemoGroup, column);
}

// Only a name that AddGroupName reports as new changes a list. The filter combo is appended to
// rather than rebuilt, so its selection stays put, and filling_ stops an index change on an empty
// combo from starting a refresh.
void TYorraClockMemoForm::AddGroup(const std::string& group) {
    bool changed = false;
    if (AddGroupName(filterGroups_, group)) {
        filling_ = true;
        memoFilterGroupComboBox_->addItem(QString::fromStdString(group));
        filling_ = false;
        changed = true;
    }
    if (AddGroupName(pickGroups_, group))
        changed = true;
    if (changed) {
        memoGroupDBComboBox_->SetItems(ToQStringList(filterGroups_));
        TKuColumn column = memoKuDBGrid_->Columns()[colMemoGroup];
        column.PickList = ToQStringList(pickGroups_);
        memoKuDBGrid_->SetColumn(colMemoGroup, column);
    }
}

// Empty when the combo has no current item.
std::string TYorraClockMemoForm::SelectedFilterGroup() const {
    return memoFilterGroupComboBox_->currentText().toStdString();
}

// The status label and the yellow marks are updated even for an unloaded table. Then the pending
// edit is posted, the current ID is remembered, the filter is run, and that ID is located again.
// For example, if memo 12 no longer passes the new word, the cursor moves to the first row.
void TYorraClockMemoForm::RefreshMemoFilter() {
    const std::string group = SelectedFilterGroup();
    const std::string word = memoFilterWordEdit_->text().toStdString();
    const TFilterStatus status = MemoFilterStatus(group, word);
    memoFilterLabel_->setText(QString::fromStdString(status.Text));
    SetBaseColor(memoFilterWordEdit_, status.WordMarked ? Yellow : WindowColour());
    SetBaseColor(memoFilterGroupComboBox_, status.GroupMarked ? Yellow : WindowColour());
    if (!loaded_)
        return;
    std::optional<std::int32_t> currentId;
    // Posting first stores a pending edit before the filter can hide or move it; a refused post
    // throws to the caller.
    memoSource_.Post();
    if (memoTable_.RecordCount() > 0)
        currentId = memoTable_.FieldByName("ID").AsInteger();
    memoTable_.DisableControls();
    try {
        RunMemoFilter(memoTable_, group, word);
        if (!currentId || !memoTable_.Locate("ID", *currentId))
            memoTable_.First();
    } catch (...) {
        memoTable_.EnableControls();
        throw;
    }
    memoTable_.EnableControls();
    UpdateMemoEditLock();
}

// Defaults are written once, on the change into Insert, which shownState_ detects by holding the
// previous state. The default group comes from the selected filter group. The post and cancel
// buttons are enabled only while a row is being edited or inserted.
void TYorraClockMemoForm::MemoDataSourceStateChange() {
    const TDataSetState state = memoSource_.State();
    if (state == TDataSetState::Insert && shownState_ != TDataSetState::Insert) {
        shownState_ = state;
        const std::string filterGroup = SelectedFilterGroup();
        // The defaults are not the user's change: an untouched new memo stays droppable.
        memoTable_.DisableControls();
        memoTable_.FieldByName("FilterCheck").SetAsBoolean(true);
        memoTable_.FieldByName("MemoGroup").SetAsString(DefaultMemoGroup(filterGroup));
        memoTable_.FieldByName("MapAlwaysDisplays").SetAsBoolean(false);
        memoTable_.FieldByName("SystemCheck").SetAsBoolean(false);
        memoTable_.FieldByName("URLIEOpen").SetAsBoolean(false);
        memoTable_.FieldByName("FontSize").SetAsInteger(kDefaultMemoFontSize);
        memoTable_.EnableControls();
    }
    // Updated on every change, so the next move into Insert is noticed again.
    shownState_ = state;
    dbOkBitBtn_->setEnabled(IsEditing(state));
    dbCancelBitBtn_->setEnabled(IsEditing(state));
}

void TYorraClockMemoForm::MemoDataSourceUpdateData() {
    // What the user typed in the editor goes into the row first.
    for (TFieldLink* link :
         {&memoGroupDBComboBox_->Link(), &memoDBMemo_->Link(), &urlDBEdit_->Link(),
          &mapTitleDBEdit_->Link(), &fontSizeDBComboBox_->Link()})
        link->UpdateRecord();
    // The title is rewritten only when MemoTitleFromText yields one; otherwise the stored title
    // stays.
    TField& title = memoTable_.FieldByName("MemoTitle");
    if (auto text = MemoTitleFromText(memoTable_.FieldByName("MemoMemo").AsString()))
        title.SetAsString(*text);
    // The group is written only when MemoGroupBeforePost changes it, and the stored name is added
    // to both group lists so it can be chosen at once.
    TField& group = memoTable_.FieldByName("MemoGroup");
    const std::string stored = MemoGroupBeforePost(group.AsString(), SelectedFilterGroup());
    if (stored != group.AsString())
        group.SetAsString(stored);
    AddGroup(stored);
    // Null flags are stored as false, so a saved row never keeps a null boolean.
    for (const char* name : {"MapAlwaysDisplays", "SystemCheck", "URLIEOpen"})
        if (TField& flag = memoTable_.FieldByName(name); flag.IsNull())
            flag.SetAsBoolean(false);
    // The font size is normalised by MemoFontSizeBeforePost and written only when it is null or
    // differs from the result.
    TField& fontSize = memoTable_.FieldByName("FontSize");
    const int size = MemoFontSizeBeforePost(OptionalInteger(fontSize));
    if (fontSize.IsNull() || fontSize.AsInteger() != size)
        fontSize.SetAsInteger(size);
}

// True only for a loaded table whose RecordCount is above zero; actions on the current row check
// this first.
bool TYorraClockMemoForm::Listed() const {
    return loaded_ && memoTable_.RecordCount() > 0;
}

// The editor is locked when the table is not loaded or when MemoLocked rules so for the unlock
// count and the row's SystemCheck flag. SystemCheck is read only when a current row exists,
// meaning a listed row or a row being inserted. Every editing control, the delete button and the
// lock label follow that one result.
void TYorraClockMemoForm::UpdateMemoEditLock() {
    const bool unlocked = MemoUnlocked(unlockClicks_);
    const bool current = Listed() || memoSource_.State() == TDataSetState::Insert;
    const bool systemCheck = current && memoTable_.FieldByName("SystemCheck").AsBoolean();
    const bool locked = !loaded_ || MemoLocked(unlockClicks_, systemCheck);
    memoKuDBGrid_->SetReadOnly(locked);
    TKuColumn system = memoKuDBGrid_->Columns()[colSystemCheck];
    // ReadOnly equal to unlocked means the column disagrees with the unlock state. For example,
    // unlocked with ReadOnly true makes the column editable and gives it the default colour.
    if (system.ReadOnly == unlocked) {
        system.ReadOnly = !unlocked;
        system.Color = unlocked ? QColor() : LockColor;
        memoKuDBGrid_->SetColumn(colSystemCheck, system);
    }
    const QColor base = locked ? ButtonFaceColour() : WindowColour();
    for (QWidget* control : std::initializer_list<QWidget*>{
             memoGroupDBComboBox_, fontSizeDBComboBox_, memoDBMemo_, urlDBEdit_, mapTitleDBEdit_})
        SetBaseColor(control, base);
    memoDBMemo_->setReadOnly(locked);
    urlDBEdit_->setReadOnly(locked);
    mapTitleDBEdit_->setReadOnly(locked);
    memoGroupDBComboBox_->setEnabled(!locked);
    fontSizeDBComboBox_->setEnabled(!locked);
    urlIEOpenCheckBox_->setEnabled(!locked);
    mapAlwaysDisplaysDBCheckBox_->setEnabled(!locked);
    deleteBitBtn_->setEnabled(!locked);
    // This label is for locked memos only; an unloaded table is reported by readOnlyLabel_
    // instead.
    systemCheckLabel_->setVisible(loaded_ && locked);
    urlOpenBitBtn_->setEnabled(current && !memoTable_.FieldByName("httpUrl").AsString().empty());
}

// The hidden MapAlwaysDisplays column appears once MemoUnlocked is true, and the column is only
// rewritten when its visibility changes.
void TYorraClockMemoForm::ShowUnlockedColumn() {
    TKuColumn column = memoKuDBGrid_->Columns()[colMapAlwaysDisplays];
    const bool visible = MemoUnlocked(unlockClicks_);
    if (column.Visible != visible) {
        column.Visible = visible;
        memoKuDBGrid_->SetColumn(colMapAlwaysDisplays, column);
    }
}

// Clicks stop counting at kMemoUnlockCount. The editor lock itself is recomputed on the next data
// change or filter refresh.
void TYorraClockMemoForm::UnlockLabelClick() {
    if (unlockClicks_ >= kMemoUnlockCount)
        return;
    ++unlockClicks_;
    ShowUnlockedColumn();
}

void TYorraClockMemoForm::PlaySound(const std::string& file) {
    s_.Ini.PlaySoundFile(file);
}

void TYorraClockMemoForm::ShowError(const QString& text) {
    PlaySound(s_.Ini.CancelWavFileName());
    s_.Messages.Show(this, text, TMsgType::Error, TMsgButtons::Ok);
}

// The click sound plays even when nothing is added. Append triggers StateChange, which fills the
// new row's defaults.
void TYorraClockMemoForm::AddBitBtnClick() {
    PlaySound(s_.Ini.ClickWavFileName());
    if (!loaded_)
        return;
    try {
        memoSource_.Append();
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
    }
}

// Two confirmations are needed; any answer other than Yes in either one stops the delete.
void TYorraClockMemoForm::DeleteBitBtnClick() {
    if (!Listed())
        return;
    PlaySound(s_.Ini.OpenWindowWavFileName());
    if (s_.Messages.Show(this, QStringLiteral("このメモを消しちゃうけど、いいかなぁ？"),
                         TMsgType::Information, TMsgButtons::YesNo) != TMsgAnswer::Yes) {
        PlaySound(s_.Ini.CancelWavFileName());
        return;
    }
    PlaySound(s_.Ini.OpenWindowWavFileName());
    if (s_.Messages.Show(this,
                         QStringLiteral("本当にこのメモ消していい？\r\n"
                                        "確認しないで消すとしぃ～らないぞぉ～しらないぞぉ～♪"),
                         TMsgType::Warning, TMsgButtons::YesNo) != TMsgAnswer::Yes) {
        PlaySound(s_.Ini.CancelWavFileName());
        return;
    }
    PlaySound(s_.Ini.ClickWavFileName());
    try {
        if (memoSource_.State() == TDataSetState::Insert)
            memoSource_.Cancel(); // the new memo was never stored: dropping it is the delete
        else
            memoSource_.Delete();
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
    }
}

// The edit's text is pushed into the field first, so a URL typed but not yet posted is the one
// opened. The stored URLIEOpen flag chooses how TWebOpener opens it.
void TYorraClockMemoForm::URLOpenBitBtnClick() {
    if (!Listed())
        return;
    urlDBEdit_->Link().UpdateRecord();
    const QString url = QString::fromStdString(memoTable_.FieldByName("httpUrl").AsString());
    if (url.isEmpty())
        return;
    TWebOpener(s_.Urls, s_.Messages, s_.Ini)
        .OpenUrl(this, url, memoTable_.FieldByName("URLIEOpen").AsBoolean());
}

// Post runs UpdateData first. A refused post is reported and leaves the row in edit.
void TYorraClockMemoForm::DBOkBitBtnClick() {
    PlaySound(s_.Ini.ClickWavFileName());
    try {
        memoSource_.Post();
    } catch (const std::exception& e) {
        ShowError(QString::fromStdString(e.what()));
    }
}

// Cancelling an insert drops the unposted row entirely.
void TYorraClockMemoForm::DBCancelBitBtnClick() {
    PlaySound(s_.Ini.CancelWavFileName());
    memoSource_.Cancel();
}

// The sender is ignored; the two slots differ only in writing the label place or the point place.
void TYorraClockMemoForm::SetMapLabelPlace(QObject*, const QString& areaName, int x, int y) {
    SetMapPlace(areaName, x, y, true);
}

void TYorraClockMemoForm::SetMapPointPlace(QObject*, const QString& areaName, int x, int y) {
    SetMapPlace(areaName, x, y, false);
}

// Copies the map fields of the current row into a TMapPlace, keeping nulls as nullopt. It then
// applies the new place and writes the fields back, storing an empty area name as null. The table
// is saved immediately, which also posts the row.
void TYorraClockMemoForm::SetMapPlace(const QString& areaName, int x, int y, bool label) {
    if (!Listed())
        return;
    memoSource_.Edit();
    TField& area = memoTable_.FieldByName("MapAreaName");
    TField& mapX = memoTable_.FieldByName("MapX");
    TField& mapY = memoTable_.FieldByName("MapY");
    TField& pointX = memoTable_.FieldByName("MapPointX");
    TField& pointY = memoTable_.FieldByName("MapPointY");
    TMapPlace place{area.AsString(), OptionalInteger(mapX), OptionalInteger(mapY),
                    OptionalInteger(pointX), OptionalInteger(pointY)};
    const std::string name = areaName.toStdString();
    if (label)
        ::SetMapLabelPlace(place, name, x, y);
    else
        ::SetMapPointPlace(place, name, x, y);
    if (place.AreaName.empty())
        area.Clear();
    else
        area.SetAsString(place.AreaName);
    SetOptionalInteger(mapX, place.X);
    SetOptionalInteger(mapY, place.Y);
    SetOptionalInteger(pointX, place.PointX);
    SetOptionalInteger(pointY, place.PointY);
    SaveMemoTable();
}

// Post runs UpdateData. MergeChangeLog then folds the pending changes into the data before it is
// written. On failure the error names the file and the edits stay in memory.
bool TYorraClockMemoForm::SaveMemoTable() {
    if (!loaded_)
        return false; // never written over a file that did not load
    const std::string file = s_.Paths.GetMemoFileName();
    try {
        memoSource_.Post();
        memoTable_.MergeChangeLog();
        memoTable_.SaveToFile(file);
        return true;
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("めもちょうを保存できませんでした。\r\n") +
                  QString::fromStdString(file) + QStringLiteral("\r\n") +
                  QString::fromStdString(e.what()) +
                  QStringLiteral("\r\nメモはこのウィンドウに残っています。"
                                 "直してから、もう一度閉じてみてね。"));
        return false;
    }
}

// The table is always saved. The close is refused only when that save failed on a loaded table,
// SilentClose is off, and the row is still in edit, meaning the post itself was refused. A failed
// file write after a successful post still lets the window close. SilentClose skips the sound and
// the zoom effect.
void TYorraClockMemoForm::closeEvent(QCloseEvent* e) {
    const bool saved = SaveMemoTable();
    if (!saved && loaded_ && !SilentClose && IsEditing(memoSource_.State())) {
        // The pending edit was refused (a wrong value): the pad stays open to mend it.
        e->ignore();
        return;
    }
    if (!SilentClose) {
        PlaySound(s_.Ini.OkWavFileName());
        ZoomOutWindow(this);
    }
    s_.FormVisible.Memo = false;
    e->accept();
}
