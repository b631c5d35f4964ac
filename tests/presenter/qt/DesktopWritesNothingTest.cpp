/*
 * Checks that a session with the file dialog, a cancelled dialog and the About box leaves no file
 * in the user's folders. SetUp points the folder variables at empty directories below one
 * temporary root before the program starts, the test goes through the dialogs, and Written then
 * lists whatever has appeared there. TearDown puts the variables back for the tests that follow in
 * the same process. The About box is also checked for text that does not fit and for a maximize
 * button.
 */
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "platform/frames/AfxRes.h"
#include "tests/presenter/qt/DesktopFixture.h"

namespace
{
// HOME and every XDG folder of the user point at empty folders while the test runs.
class DesktopWritesNothing : public DesktopFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const char* pszName : kVariables)
        {
            // qgetenv gives a null array for a variable that is not set and an empty one for a
            // variable set to nothing. TearDown needs the difference to know whether to unset or
            // to restore.
            m_saved.push_back(qgetenv(pszName));
            // XDG_CONFIG_HOME, for example, gets the folder "xdg_config_home" below the root.
            const QString strFolder = m_root.filePath(QString::fromLatin1(pszName).toLower());
            ASSERT_TRUE(QDir().mkpath(strFolder));
            qputenv(pszName, strFolder.toLocal8Bit());
        }
        // Comes last, so that the program started by the fixture sees the new folders from the
        // beginning.
        DesktopFixture::SetUp();
    }

    void TearDown() override
    {
        // The program goes first, while the variables still point at the temporary folders; only
        // then do they get their old values.
        DesktopFixture::TearDown();
        for (size_t i = 0; i < std::size(kVariables); ++i)
        {
            if (m_saved[i].isNull())
                qunsetenv(kVariables[i]);
            else
                qputenv(kVariables[i], m_saved[i]);
        }
    }

    // Every file below the folders, empty when nothing was written.
    QStringList Written() const
    {
        // Hidden files are included, since settings are often kept in names that begin with a dot.
        // Folders are not listed, because SetUp makes some itself.
        QStringList files;
        QDirIterator it(m_root.path(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files.push_back(QDir(m_root.path()).relativeFilePath(it.next()));
        return files;
    }

    static constexpr const char* kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                                                 "XDG_DATA_HOME", "XDG_STATE_HOME"};
    // Deletes its folder and everything in it when the fixture object is destroyed, which is after
    // TearDown.
    QTemporaryDir m_root;
    // Runs parallel to kVariables: the same index is the same variable.
    std::vector<QByteArray> m_saved;
};
} // namespace

TEST_F(DesktopWritesNothing, OpeningThroughTheFileDialogAndTheAboutBoxWriteNoFile)
{
    AnswerNextFileDialog(BC_SOURCE_DIR "/examples/showcase.xml");
    MenuAction(ID_FILE_OPEN)->trigger();
    ASSERT_EQ(m_pWindow->findChild<QMdiArea*>()->subWindowList().size(), 1);
    // A cancelled dialog, too.
    QTimer::singleShot(50,
                       []
                       {
                           if (QWidget* pDialog = QApplication::activeModalWidget())
                               pDialog->close();
                       });
    MenuAction(ID_FILE_OPEN)->trigger();

    // Both start at the value that fails, so the test cannot pass if the timer never finds the
    // box.
    bool bFits = false;
    bool bMaximizable = true;
    auto* pTimer = new QTimer;
    pTimer->setInterval(10);
    QObject::connect(pTimer, &QTimer::timeout, pTimer,
                     [pTimer, &bFits, &bMaximizable]
                     {
                         for (QWidget* pTop : QApplication::topLevelWidgets())
                         {
                             if (!pTop->isVisible() || pTop->windowTitle() != "About Brindlecove")
                                 continue;
                             bMaximizable =
                                 pTop->windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
                             // From here one label that is too narrow is enough: a text 150 pixels
                             // wide in a label with 140 to offer makes it false for good.
                             bFits = true;
                             // Every line of text fits its label with the font it is shown in.
                             for (QLabel* pLabel : pTop->findChildren<QLabel*>())
                             {
                                 const int nWidth =
                                     pLabel->fontMetrics().horizontalAdvance(pLabel->text());
                                 bFits = bFits && nWidth <= pLabel->contentsRect().width();
                             }
                             pTimer->deleteLater();
                             for (QPushButton* pButton : pTop->findChildren<QPushButton*>())
                                 QTest::mouseClick(pButton, Qt::LeftButton);
                             return;
                         }
                     });
    pTimer->start();
    MenuAction(ID_APP_ABOUT)->trigger();
    EXPECT_TRUE(bFits);
    EXPECT_FALSE(bMaximizable);
    MenuAction(ID_FILE_CLOSE)->trigger();
    // The closed sub-window is deleted only when Qt handles deferred deletions. Doing that now
    // lets anything written at its end count as well.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Written(), QStringList());
}
