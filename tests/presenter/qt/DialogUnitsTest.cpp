#include <QLabel>
#include <cstring>

#include "platform/dialogs/DialogApi.h"
#include "presenter/qt/CQtServices.h"
#include "tests/presenter/qt/PresenterFixture.h"

namespace
{
constexpr UINT kLabelId = 21;
constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// A dialog made from a template on the desktop, as the program makes its own.
class DialogUnits : public PresenterFixture
{
protected:
    void SetUp() override
    {
        PresenterFixture::SetUp();
        m_pServices = std::make_unique<CQtServices>(*m_pPresenter);
    }

    void TearDown() override
    {
        m_pServices.reset();
        PresenterFixture::TearDown();
    }

    std::unique_ptr<CQtServices> m_pServices;
};
} // namespace

// A template gives a static text as many dialog units as its letters take at the font's average
// width (four units a character, two more for rounding): the text shows whole in the font the
// label is drawn in, however wide the desktop's font is.
TEST_F(DialogUnits, TextSizedInDialogUnitsFitsItsLabelInTheFontItIsShownIn)
{
    DialogTemplateDef dialog;
    dialog.dwStyle = WS_CHILD | WS_VISIBLE | DS_SETFONT;
    dialog.cx = 240;
    dialog.cy = 30;
    dialog.nPointSize = 8;
    dialog.strFace = "MS Sans Serif";
    const int nUnits = 4 * static_cast<int>(std::strlen(kLetters) + 2);
    dialog.items = {
        {WC_STATIC, kLetters, kLabelId, WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 4, 4, nUnits, 8}};
    const HWND hDlg = CreateDialogWindow(dialog, m_top.m_hWnd, nullptr, EDialogKind::Modeless);
    ASSERT_NE(hDlg, nullptr);
    ::ShowWindow(hDlg, SW_SHOW);
    m_pPresenter->Sync();

    auto* pLabel = WidgetOf<QLabel>(::GetDlgItem(hDlg, kLabelId));
    ASSERT_NE(pLabel, nullptr);
    const QFontMetrics metrics = pLabel->fontMetrics();
    EXPECT_LE(metrics.horizontalAdvance(pLabel->text()), pLabel->contentsRect().width());
    EXPECT_LE(metrics.height(), pLabel->contentsRect().height());
    ::DestroyWindow(hDlg);
}
