#include "TextOutput.h"

#include <io.h>
#include <string>
#include <windows.h>

namespace {

// A console shows text in its own code page, which is rarely UTF-8: it gets
// UTF-16 instead. Files and pipes get the UTF-8 bytes.
bool WriteToConsole(HANDLE console, std::string_view text) {
    const int size = static_cast<int>(text.size());
    const int wideSize = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), wideSize);
    DWORD written = 0;
    return WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written,
                         nullptr) &&
           written == wide.size();
}

} // namespace

bool WriteText(std::FILE* stream, std::string_view text) {
    std::fflush(stream);
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        return WriteToConsole(handle, text);
    }
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
           std::fflush(stream) == 0;
}
