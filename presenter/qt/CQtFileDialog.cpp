/*
 * A file-open dialog made of a folder line, a list over a QFileSystemModel, a name line and a
 * filter box. GoTo moves the folder line and the list's root together. Clicking a file fills in
 * the name, and both activating a file and the Open button end in accept, which reads the name
 * line. There a pattern changes the filter and a folder is entered, both leaving the dialog open,
 * while a file name is stored for selectedFiles and closes it.
 */
#include "presenter/qt/CQtFileDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace
{
// The patterns of a filter such as "XML files (*.xml)": "*.xml".
QStringList PatternsOf(const QString& strFilter)
{
    // Only the last pair of brackets counts: "Images (old) (*.png *.jpg)" gives "*.png" and
    // "*.jpg". A filter without brackets at its end matches everything.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\\(([^()]*)\\)\\s*$")).match(strFilter);
    if (!match.hasMatch())
        return {QStringLiteral("*")};
    return match.captured(1).split(' ', Qt::SkipEmptyParts);
}

bool IsPattern(const QString& strName)
{
    return strName.contains('*') || strName.contains('?');
}
} // namespace

CQtFileDialog::CQtFileDialog(QWidget* pParent, const Options& options)
    : QDialog(pParent), m_options(options)
{
    setWindowTitle(options.strTitle);
    setModal(true);
    m_pModel = new QFileSystemModel(this);
    // AllDirs keeps folders listed whatever the name filter says, and NoDot without NoDotDot
    // leaves ".." in the list as the way up.
    m_pModel->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDot | QDir::Drives);
    // Files that do not match the filter are hidden instead of greyed.
    m_pModel->setNameFilterDisables(false);
    m_pModel->setReadOnly(true);

    m_pFolder = new QLineEdit(this);
    m_pList = new QListView(this);
    m_pList->setModel(m_pModel);
    m_pName = new QLineEdit(this);
    m_pName->setObjectName(QStringLiteral("fileNameEdit"));
    m_pFilter = new QComboBox(this);
    m_pFilter->addItems(options.nameFilters.isEmpty() ? QStringList{QStringLiteral("All files (*)")}
                                                      : options.nameFilters);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    m_pOpen = pButtons->button(QDialogButtonBox::Open);

    auto* pForm = new QFormLayout;
    pForm->addRow(tr("File &name:"), m_pName);
    pForm->addRow(tr("Files of &type:"), m_pFilter);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pFolder);
    pLayout->addWidget(m_pList, 1);
    pLayout->addLayout(pForm);
    pLayout->addWidget(pButtons);
    resize(560, 400);

    connect(pButtons, &QDialogButtonBox::accepted, this, &CQtFileDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CQtFileDialog::reject);
    connect(m_pFolder, &QLineEdit::returnPressed, this, [this] { GoTo(m_pFolder->text()); });
    connect(m_pList, &QListView::activated, this, &CQtFileDialog::OnActivated);
    connect(m_pList, &QListView::clicked, this,
            [this](const QModelIndex& index)
            {
                // One click on a folder leaves the typed name alone; the folder is entered when it
                // is activated.
                if (!m_pModel->isDir(index))
                    m_pName->setText(m_pModel->fileName(index));
            });
    connect(m_pFilter, &QComboBox::currentIndexChanged, this, &CQtFileDialog::ApplyFilter);
    // The filters were added before the signal was connected, so the first one has to be applied
    // by hand.
    ApplyFilter(0);
    GoTo(QDir::currentPath());
    m_pName->setFocus();
}

void CQtFileDialog::GoTo(const QString& strFolder)
{
    const QFileInfo info(strFolder);
    if (!info.isDir())
        return;
    // The canonical path resolves links and "..": activating ".." in /home/a shows /home, not
    // /home/a/.. in the folder line.
    const QString strPath = info.canonicalFilePath();
    m_pFolder->setText(QDir::toNativeSeparators(strPath));
    // setRootPath returns the folder's index in the model; without setting it as the root, the
    // list would go on showing the former folder.
    m_pList->setRootIndex(m_pModel->setRootPath(strPath));
}

QString CQtFileDialog::Folder() const
{
    return QDir::fromNativeSeparators(m_pFolder->text());
}

void CQtFileDialog::ApplyFilter(int nFilter)
{
    if (nFilter >= 0 && nFilter < m_pFilter->count())
        m_pModel->setNameFilters(PatternsOf(m_pFilter->itemText(nFilter)));
}

void CQtFileDialog::OnActivated(const QModelIndex& index)
{
    if (m_pModel->isDir(index))
    {
        GoTo(m_pModel->filePath(index));
        return;
    }
    m_pName->setText(m_pModel->fileName(index));
    accept();
}

void CQtFileDialog::selectFile(const QString& strPath)
{
    const QFileInfo info(strPath);
    // A relative path with a slash is resolved against the program's current directory, not the
    // folder shown.
    if (info.isAbsolute() || strPath.contains('/'))
    {
        GoTo(info.absolutePath());
        m_pName->setText(info.fileName());
    }
    else
        m_pName->setText(strPath);
}

QStringList CQtFileDialog::selectedFiles() const
{
    return m_strChosen.isEmpty() ? QStringList() : QStringList{m_strChosen};
}

void CQtFileDialog::accept()
{
    const QString strName = m_pName->text().trimmed();
    if (strName.isEmpty())
        return;
    // "*.xml *.txt" sets two patterns. They hold until another filter is applied, and the filter
    // box does not show them.
    if (IsPattern(strName))
    {
        m_pModel->setNameFilters(strName.split(' ', Qt::SkipEmptyParts));
        return;
    }
    // A name that is already absolute comes back unchanged, so a full path may be typed whatever
    // the folder line says.
    QString strPath = QDir(Folder()).absoluteFilePath(QDir::fromNativeSeparators(strName));
    QFileInfo info(strPath);
    if (info.isDir())
    {
        GoTo(strPath);
        m_pName->clear();
        return;
    }
    // With the default suffix "xml", "report" becomes "report.xml", but only if no "report"
    // exists; "report.txt" keeps its own suffix.
    if (!info.exists() && !m_options.strDefaultSuffix.isEmpty() && info.suffix().isEmpty())
    {
        strPath += '.' + m_options.strDefaultSuffix;
        info = QFileInfo(strPath);
    }
    // Anything that exists and is not a folder may be chosen (a pipe too); what it holds is
    // the reader's to judge.
    if (m_options.bMustExist && !info.exists())
        return;
    // Set only here, just before closing; the returns above keep the dialog open and choose
    // nothing.
    m_strChosen = info.absoluteFilePath();
    QDialog::accept();
}
