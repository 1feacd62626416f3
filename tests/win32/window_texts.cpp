// window_texts.exe [clipboard | styles]
// Prints what the screen shows, as a person reads it, one line each in UTF-8: every visible
// window from the front to the back with its title and its owner's, and for each dialog every
// control's class and text and the entries of each combo box's list. The program's tests read
// Windows' own dialogs and the order of the windows with it, which no X tool can see. With
// "clipboard" it prints the clipboard's text instead, where a message box of the program copies
// its own with Ctrl+C; with "styles", each visible window's styles and extended styles, which say
// how Windows frames it.
#include <cstdio>
#include <cwchar>
#include <string>
#include <windows.h>

namespace {

void print(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fputc('\n', stdout);
}

// A control of another program tells its text only when asked for it: GetWindowTextW answers
// its caption as it was made.
std::wstring textOf(HWND window) {
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT got = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                     reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got));
    return text;
}

std::wstring classOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

void printComboEntries(HWND combo) {
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
        if (length < 0) {
            continue;
        }
        std::wstring entry(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry.data()));
        entry.resize(static_cast<std::size_t>(length));
        print(L"entry: " + entry);
    }
}

BOOL CALLBACK printControl(HWND control, LPARAM) {
    const std::wstring kind = classOf(control);
    print(L"control " + kind + L": " + textOf(control));
    if (kind == L"ComboBox") {
        printComboEntries(control);
    }
    return TRUE;
}

BOOL CALLBACK printDialog(HWND window, LPARAM) {
    if (!IsWindowVisible(window)) {
        return TRUE;
    }
    const HWND owner = GetWindow(window, GW_OWNER);
    print(L"window: " + textOf(window) + L" (owner: " + (owner ? textOf(owner) : L"none") + L")");
    if (classOf(window) == L"#32770") {
        print(L"dialog: " + textOf(window));
        EnumChildWindows(window, printControl, 0);
    }
    return TRUE;
}

std::wstring hexadecimal(LONG_PTR value) {
    wchar_t text[32] = {};
    swprintf(text, 32, L"0x%08lx", static_cast<unsigned long>(value));
    return text;
}

BOOL CALLBACK printStyles(HWND window, LPARAM) {
    if (IsWindowVisible(window)) {
        print(L"styles: " + textOf(window) + L": style " +
              hexadecimal(GetWindowLongPtrW(window, GWL_STYLE)) + L", extended " +
              hexadecimal(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    }
    return TRUE;
}

void printClipboard() {
    if (!OpenClipboard(nullptr)) {
        return;
    }
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            print(text);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && std::string(argv[1]) == "clipboard") {
        printClipboard();
    } else if (argc == 2 && std::string(argv[1]) == "styles") {
        EnumWindows(printStyles, 0);
    } else {
        EnumWindows(printDialog, 0);
    }
    return 0;
}
