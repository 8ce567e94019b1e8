#include "ProcessHardening.h"

#include <aclapi.h>
#include <vector>
#include <windows.h>

namespace {

// What other processes of the user may still do: list it (Task Manager),
// wait for it to end and end it. Nothing that reads or writes its memory,
// debugs it, or changes these rights.
constexpr DWORD UserRights = PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE | PROCESS_TERMINATE;

// WER_FAULT_REPORTING_FLAG_NOHEAP; MinGW's werapi.h does not compile, so the
// value is the Windows SDK's and the function is looked up by name.
constexpr DWORD WerFaultReportingFlagNoHeap = 1;
using TWerSetFlags = HRESULT(WINAPI*)(DWORD);

std::vector<BYTE> CurrentUserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return {};
    }
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> tokenUser(size);
    const bool read =
        size != 0 && GetTokenInformation(token, TokenUser, tokenUser.data(), size, &size);
    CloseHandle(token);
    if (!read) {
        return {};
    }
    const PSID sid = reinterpret_cast<TOKEN_USER*>(tokenUser.data())->User.Sid;
    const BYTE* sidBytes = static_cast<const BYTE*>(sid);
    return {sidBytes, sidBytes + GetLengthSid(sid)};
}

std::vector<BYTE> WellKnownSid(WELL_KNOWN_SID_TYPE type) {
    std::vector<BYTE> sid(SECURITY_MAX_SID_SIZE);
    DWORD size = SECURITY_MAX_SID_SIZE;
    if (!CreateWellKnownSid(type, nullptr, sid.data(), &size)) {
        return {};
    }
    sid.resize(size);
    return sid;
}

// The user gets UserRights. So does the process's owner, through an OWNER
// RIGHTS entry: without one the owner, normally the user, could always open
// the process to rewrite this list (WRITE_DAC). SYSTEM keeps the full access
// it has by default and could take anyway with its debug privilege.
void RestrictProcessAccess() {
    const std::vector<BYTE> user = CurrentUserSid();
    const std::vector<BYTE> owner = WellKnownSid(WinCreatorOwnerRightsSid);
    const std::vector<BYTE> system = WellKnownSid(WinLocalSystemSid);
    if (user.empty() || owner.empty() || system.empty()) {
        return;
    }
    const DWORD entryHeader = sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD);
    std::vector<BYTE> acl(sizeof(ACL) + 3 * entryHeader + user.size() + owner.size() +
                          system.size());
    const auto list = reinterpret_cast<PACL>(acl.data());
    const auto allow = [list](DWORD rights, const std::vector<BYTE>& sid) {
        return AddAccessAllowedAce(list, ACL_REVISION, rights, const_cast<BYTE*>(sid.data()));
    };
    if (InitializeAcl(list, static_cast<DWORD>(acl.size()), ACL_REVISION) &&
        allow(UserRights, user) && allow(UserRights, owner) && allow(PROCESS_ALL_ACCESS, system)) {
        SetSecurityInfo(GetCurrentProcess(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                        nullptr, list, nullptr);
    }
}

// Both last only as long as the process and write nothing to the system.
void KeepCrashDumpsOut() {
    // A crash ends the process without Windows Error Reporting or a
    // just-in-time debugger, so no dump of its memory is taken.
    SetErrorMode(GetErrorMode() | SEM_NOGPFAULTERRORBOX);
    // Crashes that reach Error Reporting all the same (fail-fast ones) leave
    // the heap, where the strings live, out of the report.
    const auto werSetFlags = reinterpret_cast<TWerSetFlags>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "WerSetFlags")));
    if (werSetFlags) {
        werSetFlags(WerFaultReportingFlagNoHeap);
    }
}

} // namespace

void HardenProcess() {
    RestrictProcessAccess();
    KeepCrashDumpsOut();
}
