#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;

// The file-open dialog of the desktop program: a folder, its entries under the chosen filter,
// and a name. It keeps nothing between runs and writes nothing (Qt's own file dialog saves
// its history, last folder and view in a settings file of the user's).
class CQtFileDialog : public QDialog
{
    Q_OBJECT

public:
    struct Options
    {
        QString strTitle;
        QStringList nameFilters; // "XML files (*.xml)", "All files (*)"
        QString strDefaultSuffix;
        bool bMustExist = true;
    };

    CQtFileDialog(QWidget* pParent, const Options& options);

    // Goes to the file's folder and puts its name in the name field; a bare name stays in the
    // folder shown now.
    void selectFile(const QString& strPath);
    // The chosen file once the dialog was accepted, empty before.
    QStringList selectedFiles() const;
    QString Folder() const;

public slots:
    // Takes what the name field says: a folder is entered, a pattern becomes the filter, a
    // file is chosen (when it exists, or need not).
    void accept() override;

private:
    void GoTo(const QString& strFolder);
    void ApplyFilter(int nFilter);
    void OnActivated(const QModelIndex& index);

    Options m_options;
    QFileSystemModel* m_pModel = nullptr;
    QLineEdit* m_pFolder = nullptr;
    QListView* m_pList = nullptr;
    QLineEdit* m_pName = nullptr;
    QComboBox* m_pFilter = nullptr;
    QPushButton* m_pOpen = nullptr;
    QString m_strChosen;
};
