#pragma once

#include "windowing/FXDialogBox.h"

#include <array>

class FXButton;
class FXHorizontalFrame;
class FXIcon;
class FXLabel;
class FXTextField;

// The modal dialog that asks for a search text, a replacement, a match mode
// and a direction. It keeps the last 20 entries in the application's
// settings (section "SearchReplace") and ends with a code that says which
// button ended it: 0 cancelled, 1 accepted (the accept button or Enter in a
// field), 2 a direction arrow, 3 Replace All.
class FXReplaceDialog : public FXDialogBox {
    FX_DECLARE_CLASS(FXReplaceDialog, FXDialogBox);

public:
    enum : uint32_t {
        CMD_REPLACEDLG_NEXT = 56,
        CMD_REPLACEDLG_PREV,
        CMD_REPLACEDLG_SEARCH_UP,
        CMD_REPLACEDLG_SEARCH_DOWN,
        CMD_REPLACEDLG_REPLACE_UP,
        CMD_REPLACEDLG_REPLACE_DOWN,
        CMD_REPLACEDLG_ALL,
        CMD_REPLACEDLG_BACKWARD,
        CMD_REPLACEDLG_SEARCH_TEXT,
        CMD_REPLACEDLG_REPLACE_TEXT,
        CMD_REPLACEDLG_MODE,   // + the match mode: 0 exact, 4 ignore case, 8 expression
    };
    static constexpr uint32_t backward_bit = 0x1;
    static constexpr uint32_t match_bits = 0xC;
    static constexpr int32_t history_size = 20;

    FXReplaceDialog(FXWindow* owner, const FXWString& caption, FXIcon* icon = nullptr, uint32_t options = 0,
        int32_t x = 0, int32_t y = 0, int32_t width = 0, int32_t height = 0);

    // Creates the dialog, gives the search field the focus and runs it from
    // the typed fields (history index 0).
    int32_t execute(uint32_t placement) override;

    FXWString getSearchText() const;
    void setSearchText(const FXWString& text);
    FXWString getReplaceText() const;
    void setReplaceText(const FXWString& text);
    uint32_t getSearchMode() const { return m_searchMode; }
    void setSearchMode(uint32_t mode) { m_searchMode = mode; }
    int32_t historyIndex() const { return m_historyIndex; }
    FXTextField* searchField() const { return m_searchField; }
    FXTextField* replaceField() const { return m_replaceField; }
    FXButton* acceptButton() const { return m_acceptButton; }
    FXButton* replaceAllButton() const { return m_replaceAllButton; }
    FXLabel* replaceLabel() const { return m_replaceLabel; }
    FXHorizontalFrame* replaceFrame() const { return m_replaceFrame; }

    // Remembers an entry as the newest; a search text equal to the newest
    // one's updates that entry, an empty one is not remembered.
    void appendHistory(const FXWString& search, const FXWString& replace, uint32_t mode);

    // The top window's part, the nine widgets as references, the mode. A
    // stream that leaves out one of the widgets holds bad object data.
    void save(FXStream& stream) const override;
    void load(FXStream& stream) override;

    int32_t onCmdAccept(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdReplaceAll(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdDirection(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdBackward(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdBackward(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdMode(FXObject* sender, FXSelector selector, void* data);
    int32_t onUpdMode(FXObject* sender, FXSelector selector, void* data);
    int32_t onSearchKey(FXObject* sender, FXSelector selector, void* data);
    int32_t onReplaceKey(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdSearchHist(FXObject* sender, FXSelector selector, void* data);
    int32_t onCmdReplaceHist(FXObject* sender, FXSelector selector, void* data);

protected:
    // For the class registry, before load.
    FXReplaceDialog() = default;

private:
    // Steps the history index older or newer; false when it stays.
    bool stepHistory(bool older);
    void endWith(int32_t code, bool hidden);
    // The nine widgets in field order, as the stream holds them.
    std::array<const FXObject*, 9> savedWidgets() const;
    void showHistoryEntry(bool replaceOnly);

    FXLabel* m_searchLabel { nullptr };
    FXTextField* m_searchField { nullptr };
    FXHorizontalFrame* m_searchFrame { nullptr };
    FXLabel* m_replaceLabel { nullptr };
    FXTextField* m_replaceField { nullptr };
    FXHorizontalFrame* m_replaceFrame { nullptr };
    FXButton* m_acceptButton { nullptr };
    FXButton* m_cancelButton { nullptr };
    FXButton* m_replaceAllButton { nullptr };
    uint32_t m_searchMode { 0 };
    int32_t m_historyIndex { 0 };
};

// The replace dialog without its replacement parts: "&Search" accepts.
class FXSearchDialog : public FXReplaceDialog {
    FX_DECLARE_CLASS(FXSearchDialog, FXReplaceDialog);

public:
    FXSearchDialog(FXWindow* owner, const FXWString& caption, FXIcon* icon = nullptr, uint32_t options = 0,
        int32_t x = 0, int32_t y = 0, int32_t width = 0, int32_t height = 0);

    // The replace dialog's load; the window flags are not in the stream, so
    // the replacement parts, shown as made by name, are hidden again.
    void load(FXStream& stream) override;

protected:
    FXSearchDialog() = default;

private:
    void hideReplacement();
};
