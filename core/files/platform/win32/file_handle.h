/*
 * Ties a Windows file handle to an object's lifetime, with INVALID_HANDLE_VALUE marking one that
 * holds nothing. Ownership moves but is not copied, so one object closes each handle.
 */
#pragma once

#include "files/platform/win32/last_error.h"

#include <system_error>
#include <utility>
#include <windows.h>

namespace zettori::platform {

// Owns a handle from CreateFileW and closes it on every path out of the function that opened it.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle)
        : m_handle(handle) {}
    ~FileHandle() {
        if (isOpen()) {
            CloseHandle(m_handle);
        }
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    FileHandle(FileHandle&& other) noexcept
        : m_handle(std::exchange(other.m_handle, INVALID_HANDLE_VALUE)) {}
    FileHandle& operator=(FileHandle&& other) noexcept {
        // The handle held before is not closed here; it passes to other and closes when that is
        // destroyed.
        std::swap(m_handle, other.m_handle);
        return *this;
    }

    bool isOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_handle; }

    std::error_code close() {
        const HANDLE handle = m_handle;
        // Cleared before closing, so the destructor does not close the handle a second time, even
        // after a failure.
        m_handle = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) ? std::error_code() : lastError();
    }

private:
    HANDLE m_handle;
};

} // namespace zettori::platform
