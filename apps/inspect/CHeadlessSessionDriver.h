#pragma once

#include <memory>

#include "apps/session/ISessionDriver.h"

class CControlHostApp;
class CHeadlessServices;

// The program without a display: the application on the headless services, each action given
// through the input API (which drains the posted queue), navigations completed as the headless
// services complete them, and what a person would read taken from the window system.
class CHeadlessSessionDriver : public ISessionDriver
{
public:
    CHeadlessSessionDriver();
    ~CHeadlessSessionDriver() override;
    CHeadlessSessionDriver(const CHeadlessSessionDriver&) = delete;
    CHeadlessSessionDriver& operator=(const CHeadlessSessionDriver&) = delete;

    CMainFrame* Start() override;
    void Stop() override;
    bool Settle(CString& strError) override;

    bool OpenFile(const CString& strPath) override;
    bool Command(UINT nID) override;
    bool ContextCommand(HWND hWnd, UINT nID) override;
    const std::vector<CString>& MessageBoxes() const override;

    bool Click(HWND hWnd) override;
    void Type(HWND hEdit, const CString& strText) override;
    void Key(const ScriptKey& key) override;
    void Choose(HWND hList, int nIndex) override;
    void SelectTreeItem(HWND hTree, HTREEITEM hItem) override;
    void Slide(HWND hTrackbar, int nPos) override;
    void Spin(HWND hUpDown, EArrow arrow) override;
    void EditIpField(HWND hIpAddress, int nField, const CString& strText) override;
    void Follow(HWND hWebView, const CString& strUrl) override;

    CStringList ListLines(HWND hList) override;
    CString Caption(HWND hFrame) override;
    ShownWindow Read(HWND hWnd) override;

private:
    std::unique_ptr<CHeadlessServices> m_pServices;
    std::unique_ptr<CControlHostApp> m_pApp;
    HWND m_hMainFrame = nullptr;
    mutable std::vector<CString> m_messageBoxes;
};
