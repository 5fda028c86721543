/*
 * Turns the pupils' result files into a class overview window. ReadResultFiles reads each chosen
 * path into a ResultInput. ShowTable then keeps the resulting ClassTable in table_ and fills three
 * read-only grids from it: one row per test, one row per task type, and one row per left-out file.
 * Printing, copying and saving as CSV all work from that stored table_, so they always match what
 * is on screen. ShowTable should therefore run before the window is shown: showEvent looks at
 * Grid1's rows to decide where focus lands.
 */
#include "ui/tklasse.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "output/printout.h"
#include "output/text_file.h"
#include "typetable/all_types.h"
#include "ui/dialog_service.h"
#include "ui/print_lines.h"
#include "ui/qt_text.h"

namespace ruko::ui {

// Each path yields exactly one entry, in the same order, whether or not it could be read. Only the
// last part of the path, without its folder, is kept as the name the table shows.
std::vector<ResultInput> ReadResultFiles(const QStringList& paths) {
    std::vector<ResultInput> files;
    files.reserve(static_cast<std::size_t>(paths.size()));
    for (const QString& path : paths) {
        ResultInput in;
        in.fileName = QFileInfo(path).fileName().toStdString();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            in.unreadable = true;
        } else {
            // The one extra byte is how an oversized file shows itself. A file of exactly the
            // limit gives the limit in bytes, while any larger file gives the limit plus one, and
            // that is never read further.
            const QByteArray bytes = file.read(static_cast<qint64>(kMaxResultFileBytes) + 1);
            // An empty file opens and reads without error, so it passes on with empty bytes rather
            // than as unreadable. A read error leaves bytes empty and sets only the flag.
            if (file.error() != QFileDevice::NoError) in.unreadable = true;
            else in.bytes.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        }
        files.push_back(std::move(in));
    }
    return files;
}

// Qt's filter syntax: ";;" separates the entries, and the first entry is the one selected when the
// open dialog appears.
QString ResultFileFilter() { return QStringLiteral("Resultatfiler (RES_*.txt *.txt);;Alle filer (*)"); }

namespace {

// The grids show computed results only. Editing is off, and one cell at a time can be current, so
// a screen reader reads cell by cell.
QTableWidget* MakeGrid(const QString& objectName, const QString& spokenName, QWidget* parent) {
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(objectName);
    grid->setAccessibleName(spokenName);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the table for the next control; the arrows walk the cells.
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->setVisible(false);
    // Rows as high as their text: a class of thirty fits without scrolling far.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The minimum height is one line of the grid's font plus four pixels, so resizing to contents
    // never makes a row shorter than its text.
    grid->verticalHeader()->setMinimumSectionSize(grid->fontMetrics().height() + 4);
    // With no wrapping each cell stays on one line, which keeps the row heights and column widths
    // that Fit measures predictable.
    grid->setWordWrap(false);
    return grid;
}

// A header with the full name a screen reader reads and a tooltip shows,
// where the header itself has room only for the short one.
QTableWidgetItem* Header(const QString& text, const QString& description = {}) {
    auto* item = new QTableWidgetItem(text);
    // With no description the item carries only its text: no tooltip and no spoken description.
    if (!description.isEmpty()) {
        item->setToolTip(description);
        item->setData(Qt::AccessibleDescriptionRole, description);
    }
    return item;
}

QTableWidgetItem* Cell(const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    return item;
}

// Numbers are right-aligned so that digits of equal place line up down a column.
QTableWidgetItem* Number(int n) { return Cell(QString::number(n), Qt::AlignRight | Qt::AlignVCenter); }

// Trimmed so that any spaces around the type's name don't show in a tooltip or a cell.
QString TypeName(int type) { return toQt(TaskTypeNames(type)).trimmed(); }

// Each column as wide as its widest text; the last one is not stretched, so a
// number stays under its heading instead of at the far edge.
void Fit(QTableWidget* grid) { grid->resizeColumnsToContents(); }

}  // namespace

// The window gets a maximize button and a close box. dialogs_ is held by reference and must
// outlive the dialog.
TKlasse::TKlasse(DialogService& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs) {
    setObjectName(QStringLiteral("TKlasse"));
    setWindowTitle(QStringLiteral("   Klasseoversigt"));
    resize(760, 560);

    // The accessible names are what a screen reader announces on entering each grid. The labels'
    // "&" letters, through setBuddy, move focus straight to their grid.
    Grid1 = MakeGrid(QStringLiteral("Grid1"), QStringLiteral("Elever"), this);
    Grid2 = MakeGrid(QStringLiteral("Grid2"), QStringLiteral("Rigtige svar pr. opgave, antal elever"), this);
    Grid3 = MakeGrid(QStringLiteral("Grid3"), QStringLiteral("Ikke med i oversigten"), this);
    Label1 = new QLabel(QStringLiteral("&Elever:"), this);
    Label2 = new QLabel(QStringLiteral("Rigtige svar pr. &opgave (antal elever):"), this);
    Label3 = new QLabel(QStringLiteral("&Ikke med i oversigten:"), this);
    Label1->setBuddy(Grid1);
    Label2->setBuddy(Grid2);
    Label3->setBuddy(Grid3);

    PrintButton = new QPushButton(QStringLiteral("&Udskriv"), this);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    PrintButton->setToolTip(QStringLiteral("Udskriv klasseoversigten"));
    CopyButton = new QPushButton(QStringLiteral("&Kopier"), this);
    CopyButton->setObjectName(QStringLiteral("CopyButton"));
    CopyButton->setToolTip(QStringLiteral("Kopier klasseoversigten til Klippebordet"));
    CsvButton = new QPushButton(QStringLiteral("Gem som &CSV…"), this);
    CsvButton->setObjectName(QStringLiteral("CsvButton"));
    CsvButton->setToolTip(QStringLiteral("Gem klasseoversigten som fil til et regneark"));
    CloseButton = new QPushButton(QStringLiteral("&Luk"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // As the default button, "Luk" is pressed by Enter anywhere in the dialog that doesn't use the
    // key itself.
    CloseButton->setDefault(true);
    // CloseButton has no tooltip, so it is left out rather than given an empty description.
    for (QPushButton* b : {PrintButton, CopyButton, CsvButton})
        b->setAccessibleDescription(b->toolTip());
    connect(PrintButton, &QPushButton::clicked, this, &TKlasse::PrintButtonClick);
    connect(CopyButton, &QPushButton::clicked, this, &TKlasse::CopyButtonClick);
    connect(CsvButton, &QPushButton::clicked, this, &TKlasse::CsvButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PrintButton);
    buttons->addWidget(CopyButton);
    buttons->addWidget(CsvButton);
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    // The stretch factors share spare height 3:2:2, so the pupils' grid gets three sevenths of it.
    layout->addWidget(Grid1, 3);
    layout->addWidget(Label2);
    layout->addWidget(Grid2, 2);
    layout->addWidget(Label3);
    layout->addWidget(Grid3, 2);
    layout->addLayout(buttons);

    // The tab order follows the layout from top to bottom and ends on "Luk".
    setTabOrder(Grid1, Grid2);
    setTabOrder(Grid2, Grid3);
    setTabOrder(Grid3, PrintButton);
    setTabOrder(PrintButton, CopyButton);
    setTabOrder(CopyButton, CsvButton);
    setTabOrder(CsvButton, CloseButton);
}

// The table is taken by value and moved into table_, so later print, copy and CSV use exactly what
// was shown. Calling this again replaces everything.
void TKlasse::ShowTable(ClassTable table) {
    table_ = std::move(table);
    const ClassTable& t = table_;

    // The tests: name, when, a column per type tested by anyone, the totals.
    const int typeColumns = static_cast<int>(t.columns.size());
    // clear() removes all items and header items but keeps the counts, which are set afresh just
    // below.
    Grid1->clear();
    // Name, time, one column per type, then two totals. For example, three types give seven
    // columns, with "Rigtige" in column 5 and "Opgaver" in column 6.
    Grid1->setColumnCount(typeColumns + 4);
    Grid1->setRowCount(static_cast<int>(t.rows.size()));
    Grid1->setHorizontalHeaderItem(0, Header(QStringLiteral("Navn")));
    Grid1->setHorizontalHeaderItem(1, Header(QStringLiteral("Afsluttet")));
    for (int k = 0; k < typeColumns; ++k) {
        const int type = t.columns[static_cast<std::size_t>(k)].type;
        // The header shows only the short "Type n"; the full name goes into its tooltip and spoken
        // description.
        Grid1->setHorizontalHeaderItem(2 + k, Header(QStringLiteral("Type %1").arg(type), TypeName(type)));
    }
    Grid1->setHorizontalHeaderItem(typeColumns + 2, Header(QStringLiteral("Rigtige")));
    Grid1->setHorizontalHeaderItem(typeColumns + 3, Header(QStringLiteral("Opgaver")));
    for (int r = 0; r < Grid1->rowCount(); ++r) {
        const ClassRow& row = t.rows[static_cast<std::size_t>(r)];
        auto* name = Cell(toQt(row.record.name).trimmed());
        // The tooltip names the file the row came from, so a row can be traced back to its file.
        name->setToolTip(QString::fromStdString(row.fileName));
        Grid1->setItem(r, 0, name);
        Grid1->setItem(r, 1, Cell(QString::fromStdString(TimeText(row.record.ended))));
        for (int k = 0; k < typeColumns; ++k) {
            // A null result means this pupil's test did not include the type, which leads to the
            // blank cell below.
            const TypeMarks* marks = row.record.marksOf(t.columns[static_cast<std::size_t>(k)].type);
            QTableWidgetItem* cell;
            if (marks) {
                const MarkCounts c = CountMarks(marks->marks);
                // For example, 4 right out of 5 reads "4 af 5", centered.
                cell = Cell(QStringLiteral("%1 af %2").arg(c.right).arg(c.total()), Qt::AlignCenter);
            } else {
                // Blank to the eye; a screen reader says why rather than nothing.
                cell = Cell(QString());
                cell->setData(Qt::AccessibleTextRole, QStringLiteral("ikke i testen"));
            }
            Grid1->setItem(r, 2 + k, cell);
        }
        // The totals cover every type in the pupil's test, not just one column.
        const MarkCounts total = row.record.totals();
        Grid1->setItem(r, typeColumns + 2, Number(total.right));
        Grid1->setItem(r, typeColumns + 3, Number(total.total()));
    }
    Fit(Grid1);

    // Per type, how many of the pupils who had it got each task right.
    int tasks = 0;
    // The task columns are as many as the longest type has. With types of 5 and 8 tasks there are
    // 8 task columns, and the first type's cells 6 to 8 stay blank.
    for (const TypeColumn& c : t.columns) tasks = std::max(tasks, static_cast<int>(c.rightPerTask.size()));
    Grid2->clear();
    // Two more columns than tasks: the type's name first and the pupil count last.
    Grid2->setColumnCount(tasks + 2);
    Grid2->setRowCount(typeColumns);
    Grid2->setHorizontalHeaderItem(0, Header(QStringLiteral("Type")));
    for (int k = 0; k < tasks; ++k) Grid2->setHorizontalHeaderItem(1 + k, Header(QStringLiteral("Opgave %1").arg(k + 1)));
    Grid2->setHorizontalHeaderItem(tasks + 1, Header(QStringLiteral("Elever")));
    for (int r = 0; r < typeColumns; ++r) {
        const TypeColumn& c = t.columns[static_cast<std::size_t>(r)];
        Grid2->setItem(r, 0, Cell(QStringLiteral("%1. %2").arg(c.type).arg(TypeName(c.type))));
        for (int k = 0; k < tasks; ++k)
            Grid2->setItem(r, 1 + k, k < static_cast<int>(c.rightPerTask.size())
                                         ? Number(c.rightPerTask[static_cast<std::size_t>(k)])
                                         : Cell(QString()));
        // The number of pupils who had this type: the "of how many" for each task column in the
        // row.
        Grid2->setItem(r, tasks + 1, Number(c.pupils));
    }
    Fit(Grid2);

    Grid3->clear();
    Grid3->setColumnCount(2);
    // One row per rejected file; with none, the grid has no rows and is hidden below.
    Grid3->setRowCount(static_cast<int>(t.rejected.size()));
    Grid3->setHorizontalHeaderItem(0, Header(QStringLiteral("Fil")));
    Grid3->setHorizontalHeaderItem(1, Header(QStringLiteral("Ikke med fordi")));
    for (int r = 0; r < Grid3->rowCount(); ++r) {
        const RejectedFile& f = t.rejected[static_cast<std::size_t>(r)];
        Grid3->setItem(r, 0, Cell(QString::fromStdString(f.fileName)));
        Grid3->setItem(r, 1, Cell(toQt(f.reason)));
    }
    Fit(Grid3);
    // Nothing left out: nothing to read past on the way to the buttons.
    Label3->setVisible(!t.rejected.empty());
    // Hidden together with its label, the empty grid also drops out of the tab order.
    Grid3->setVisible(!t.rejected.empty());

    // Tab into a table reads its first cell; nothing is marked until the arrows move.
    for (QTableWidget* g : {Grid1, Grid2, Grid3})
        if (g->rowCount() > 0) g->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
}

// The base handler runs first. Focus is then set on every showing: the pupils' grid if it has
// rows, otherwise "Luk", so an empty overview can be closed with Enter.
void TKlasse::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    (Grid1->rowCount() > 0 ? static_cast<QWidget*>(Grid1) : CloseButton)->setFocus();
}

// Printing uses the same lines as copying, and dialogs_ serves whatever dialogs PrintLines needs.
void TKlasse::PrintButtonClick() { PrintLines(ClassTableLines(table_), PrintKind::Printout, dialogs_, this); }

// The lines as printed, one per line: pasted into a letter or a mail, the
// columns stand under their headings in a fixed-width font.
void TKlasse::CopyButtonClick() {
    // The lines are rebuilt from table_ on each press, not read back from the grids.
    const StrList lines = ClassTableLines(table_);
    QStringList text;
    text.reserve(lines.count());
    for (const Str& line : lines.items()) text << toQt(line);
    // The lines are joined with newlines and no newline at the end, replacing whatever the
    // clipboard held.
    QGuiApplication::clipboard()->setText(text.join(QLatin1Char('\n')));
}

// An empty path means the save dialog was cancelled, so nothing is written.
void TKlasse::CsvButtonClick() {
    const QString path = dialogs_.saveFileName(QStringLiteral(" Gem klasseoversigten "),
                                               QStringLiteral("klasseoversigt.csv"));
    if (path.isEmpty()) return;
    const WriteResult saved = SaveTextFile(path.toStdString(), ClassTableCsv(table_));
    // Only a failed save is reported; a successful one is silent.
    if (!saved.ok()) dialogs_.message(QStringLiteral(" "), toQt(SaveMessage(saved)));
}

}  // namespace ruko::ui
