#include "native_save_dialog.h"

#include <QDir>
#include <QGuiApplication>
#include <QWidget>
#include <shobjidl.h>
#include <string>
#include <system_error>
#include <vector>
#include <windows.h>
#include <wrl/client.h>

namespace zettori::ui {

namespace {

using Microsoft::WRL::ComPtr;

void check(HRESULT result, const char* what) {
    if (FAILED(result)) {
        throw std::system_error(result, std::system_category(), what);
    }
}

std::wstring wide(const QString& text) {
    return text.toStdWString();
}

// COM for this thread for as long as the dialog is shown; Qt may have it started already.
class ComForThisThread {
public:
    ComForThisThread()
        : m_started(SUCCEEDED(
              CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ~ComForThisThread() {
        if (m_started) {
            CoUninitialize();
        }
    }
    ComForThisThread(const ComForThisThread&) = delete;
    ComForThisThread& operator=(const ComForThisThread&) = delete;

private:
    bool m_started;
};

// Each description is shown as given, and no default extension is set, so that Windows returns a
// name typed without an extension as typed whatever type is selected.
void setFileTypes(IFileSaveDialog* dialog, const QList<FileType>& types) {
    std::vector<std::wstring> texts;
    for (const FileType& type : types) {
        texts.push_back(wide(type.description));
        texts.push_back(wide(type.pattern));
    }
    std::vector<COMDLG_FILTERSPEC> specs;
    for (std::size_t i = 0; i + 1 < texts.size(); i += 2) {
        specs.push_back({texts[i].c_str(), texts[i + 1].c_str()});
    }
    if (!specs.empty()) {
        check(dialog->SetFileTypes(static_cast<UINT>(specs.size()), specs.data()),
              "IFileDialog::SetFileTypes");
        check(dialog->SetFileTypeIndex(1), "IFileDialog::SetFileTypeIndex");
    }
}

void startIn(IFileSaveDialog* dialog, const QString& folder, const QString& name) {
    if (!folder.isEmpty()) {
        ComPtr<IShellItem> item;
        if (SUCCEEDED(SHCreateItemFromParsingName(wide(QDir::toNativeSeparators(folder)).c_str(),
                                                  nullptr, IID_PPV_ARGS(&item)))) {
            check(dialog->SetFolder(item.Get()), "IFileDialog::SetFolder");
        }
    }
    if (!name.isEmpty()) {
        check(dialog->SetFileName(wide(name).c_str()), "IFileDialog::SetFileName");
    }
}

// The dialog itself never asks before an existing file is named: the save command asks.
void setOptions(IFileSaveDialog* dialog) {
    FILEOPENDIALOGOPTIONS options = 0;
    check(dialog->GetOptions(&options), "IFileDialog::GetOptions");
    options &= ~FOS_OVERWRITEPROMPT;
    options |= FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR | FOS_PATHMUSTEXIST;
    check(dialog->SetOptions(options), "IFileDialog::SetOptions");
}

QString resultOf(IFileDialog* dialog) {
    ComPtr<IShellItem> item;
    check(dialog->GetResult(&item), "IFileDialog::GetResult");
    PWSTR path = nullptr;
    check(item->GetDisplayName(SIGDN_FILESYSPATH, &path), "IShellItem::GetDisplayName");
    const QString chosen = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    CoTaskMemFree(path);
    return chosen;
}

// The name as the user typed it in the file name field, the last part of a path typed there.
QString typedNameOf(IFileDialog* dialog) {
    PWSTR typed = nullptr;
    if (FAILED(dialog->GetFileName(&typed)) || !typed) {
        return {};
    }
    const QString text = QDir::fromNativeSeparators(QString::fromWCharArray(typed));
    CoTaskMemFree(typed);
    return text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
}

// The path chosen with the name as typed: a dialog that adds the selected type's extension by
// itself, as Wine's does even without a default extension, has it taken off again.
QString asTyped(const QString& result, const QString& typedName) {
    const qsizetype slash = result.lastIndexOf(QLatin1Char('/'));
    const QString resultName = result.mid(slash + 1);
    const bool extensionAdded = !typedName.isEmpty() && resultName != typedName &&
                                resultName.startsWith(typedName) &&
                                resultName.at(typedName.size()) == QLatin1Char('.');
    return extensionAdded ? result.left(slash + 1) + typedName : result;
}

// Reads the path chosen while the dialog still shows what was typed.
class ChosenPath : public IFileDialogEvents {
public:
    std::optional<QString> path;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (id == __uuidof(IUnknown) || id == __uuidof(IFileDialogEvents)) {
            *object = static_cast<IFileDialogEvents*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // It lives on the stack of the showing, which ends after the dialog lets it go.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE OnFileOk(IFileDialog* dialog) override {
        try {
            path = asTyped(resultOf(dialog), typedNameOf(dialog));
        } catch (const std::exception&) {
            path.reset();
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnFolderChanging(IFileDialog*, IShellItem*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnFolderChange(IFileDialog*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnSelectionChange(IFileDialog*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShareViolation(IFileDialog*, IShellItem*,
                                               FDE_SHAREVIOLATION_RESPONSE*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE OnTypeChange(IFileDialog*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnOverwrite(IFileDialog*, IShellItem*,
                                          FDE_OVERWRITE_RESPONSE*) override {
        return E_NOTIMPL;
    }
};

// Modal to the window of parent, as Windows shows it.
std::optional<QString> showWindowsSaveDialog(QWidget* parent, const QString& folder,
                                             const QString& name, const QList<FileType>& types) {
    const ComForThisThread com;
    ComPtr<IFileSaveDialog> dialog;
    check(CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER,
                           IID_PPV_ARGS(&dialog)),
          "CoCreateInstance(FileSaveDialog)");
    setOptions(dialog.Get());
    setFileTypes(dialog.Get(), types);
    startIn(dialog.Get(), folder, name);
    ChosenPath chosen;
    DWORD cookie = 0;
    check(dialog->Advise(&chosen, &cookie), "IFileDialog::Advise");
    const HWND owner = parent ? reinterpret_cast<HWND>(parent->window()->winId()) : nullptr;
    const HRESULT shown = dialog->Show(owner);
    dialog->Unadvise(cookie);
    if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED)) {
        return std::nullopt;
    }
    check(shown, "IFileDialog::Show");
    return chosen.path ? chosen.path : resultOf(dialog.Get());
}

} // namespace

SaveDialogFunction nativeSaveDialog() {
    return QGuiApplication::platformName() == QLatin1String("windows") ? &showWindowsSaveDialog
                                                                       : nullptr;
}

} // namespace zettori::ui
