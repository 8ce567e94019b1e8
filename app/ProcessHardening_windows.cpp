#include "ProcessHardening.h"

#include <aclapi.h>
#include <atomic>
#include <tlhelp32.h>
#include <vector>
#include <windows.h>

namespace {

// What other processes of the user may still do: list it (Task Manager),
// wait for it to end and end it. Nothing that reads or writes its memory,
// debugs it, or changes these rights.
constexpr DWORD ProcessUserRights =
    PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE | PROCESS_TERMINATE;
// And of its threads, wait for them and list them: not read or set their
// registers, suspend, impersonate, reconfigure or end them, any of which
// is enough to take a thread over and read the process's memory through it.
constexpr DWORD ThreadUserRights = THREAD_QUERY_LIMITED_INFORMATION | SYNCHRONIZE;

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

// The user gets userRights. So does the object's owner, through an OWNER
// RIGHTS entry: without one the owner, normally the user, could always open
// the object to rewrite this list (WRITE_DAC). SYSTEM keeps the full access
// it has by default and could take anyway with its debug privilege. Empty
// if a part cannot be made.
std::vector<BYTE> RestrictiveAccessList(DWORD userRights, DWORD systemRights) {
    const std::vector<BYTE> user = CurrentUserSid();
    const std::vector<BYTE> owner = WellKnownSid(WinCreatorOwnerRightsSid);
    const std::vector<BYTE> system = WellKnownSid(WinLocalSystemSid);
    if (user.empty() || owner.empty() || system.empty()) {
        return {};
    }
    const DWORD entryHeader = sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD);
    std::vector<BYTE> acl(sizeof(ACL) + 3 * entryHeader + user.size() + owner.size() +
                          system.size());
    const auto list = reinterpret_cast<PACL>(acl.data());
    const auto allow = [list](DWORD rights, const std::vector<BYTE>& sid) {
        return AddAccessAllowedAce(list, ACL_REVISION, rights, const_cast<BYTE*>(sid.data()));
    };
    if (InitializeAcl(list, static_cast<DWORD>(acl.size()), ACL_REVISION) &&
        allow(userRights, user) && allow(userRights, owner) && allow(systemRights, system)) {
        return acl;
    }
    return {};
}

void RestrictProcessAccess() {
    std::vector<BYTE> list = RestrictiveAccessList(ProcessUserRights, PROCESS_ALL_ACCESS);
    if (!list.empty()) {
        SetSecurityInfo(GetCurrentProcess(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                        nullptr, reinterpret_cast<PACL>(list.data()), nullptr);
    }
}

// The threads' access list, made once before any thread uses it and never
// changed after: new threads apply it to themselves (RestrictNewThread).
struct TThreadAccess {
    std::vector<BYTE> List;
    SECURITY_DESCRIPTOR Descriptor{};
    std::atomic<bool> Ready{false};
};
TThreadAccess threadAccess;

void RestrictThread(HANDLE thread) {
    SetKernelObjectSecurity(thread, DACL_SECURITY_INFORMATION, &threadAccess.Descriptor);
}

// Runs in every thread that starts in the process, before its own code, so
// that threads Qt and Windows start later are shut like the first one. It
// runs under the loader lock: one system call, nothing that loads or locks.
// The token's default access list would cover threads from their very
// start, but every process the program starts (the browser) inherits it
// and could then no longer open its own token.
void NTAPI RestrictNewThread(PVOID, DWORD reason, PVOID) {
    if (reason == DLL_THREAD_ATTACH && threadAccess.Ready.load(std::memory_order_acquire)) {
        RestrictThread(GetCurrentThread());
    }
}

// The C runtime calls the callbacks of the .CRT$XL* sections, in the order
// of their names, for each thread that starts.
__attribute__((section(".CRT$XLR"), used)) const PIMAGE_TLS_CALLBACK restrictNewThreadCallback =
    RestrictNewThread;

// The threads already running: this one, and any that Windows or a library
// started before main.
void RestrictRunningThreads() {
    RestrictThread(GetCurrentThread());
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return;
    }
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (bool more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != GetCurrentProcessId() ||
            entry.th32ThreadID == GetCurrentThreadId()) {
            continue;
        }
        const HANDLE thread = OpenThread(WRITE_DAC, FALSE, entry.th32ThreadID);
        if (thread) {
            RestrictThread(thread);
            CloseHandle(thread);
        }
    }
    CloseHandle(snapshot);
}

// New threads are covered before the running ones are listed, so that none
// started meanwhile is missed.
void RestrictThreadAccess() {
    threadAccess.List = RestrictiveAccessList(ThreadUserRights, THREAD_ALL_ACCESS);
    if (threadAccess.List.empty() ||
        !InitializeSecurityDescriptor(&threadAccess.Descriptor, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(&threadAccess.Descriptor, TRUE,
                                   reinterpret_cast<PACL>(threadAccess.List.data()), FALSE)) {
        return;
    }
    threadAccess.Ready.store(true, std::memory_order_release);
    RestrictRunningThreads();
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
    RestrictThreadAccess();
    KeepCrashDumpsOut();
}
