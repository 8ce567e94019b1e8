// Windows: once hardened, the process's access list gives the user and the
// owner only listing, waiting for and ending the process, another process of
// the same user can open it for nothing more, and no debugger gets into it
// when it crashes. The probing and crashing processes are this program run
// again. Prints every failure; the exit status is the number of failures.
#include "ProcessHardening.h"

#include <aclapi.h>
#include <cstdio>
#include <string>
#include <vector>
#include <windows.h>

namespace {

constexpr DWORD UserRights = PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE | PROCESS_TERMINATE;

// Wine ignores OWNER RIGHTS entries and gives the owner these rights all the
// same, so under Wine another process of the user may rewrite the list.
constexpr DWORD RightsWineLeavesTheOwner = DELETE | READ_CONTROL | WRITE_DAC | WRITE_OWNER;

int failures = 0;

bool UnderWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// What the user may do to the hardened process here.
DWORD ExpectedUserRights() {
    return UnderWine() ? UserRights | RightsWineLeavesTheOwner : UserRights;
}

void Check(bool passed, const std::string& what) {
    if (!passed) {
        std::printf("FAILED: %s\n", what.c_str());
        ++failures;
    }
}

std::vector<BYTE> CopySid(PSID sid) {
    const BYTE* bytes = static_cast<const BYTE*>(sid);
    return {bytes, bytes + GetLengthSid(sid)};
}

std::vector<BYTE> CurrentUserSid() {
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> tokenUser(size);
    GetTokenInformation(token, TokenUser, tokenUser.data(), size, &size);
    CloseHandle(token);
    return CopySid(reinterpret_cast<TOKEN_USER*>(tokenUser.data())->User.Sid);
}

std::vector<BYTE> WellKnownSid(WELL_KNOWN_SID_TYPE type) {
    std::vector<BYTE> sid(SECURITY_MAX_SID_SIZE);
    DWORD size = SECURITY_MAX_SID_SIZE;
    CreateWellKnownSid(type, nullptr, sid.data(), &size);
    sid.resize(size);
    return sid;
}

std::string Hex(DWORD value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(value));
    return text;
}

// Runs this program again with the arguments given, its output into a pipe;
// returns its exit status and what it printed.
struct TChildResult {
    DWORD Status = ~DWORD{0};
    std::string Output;
};

TChildResult RunSelf(const std::wstring& arguments) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(path) + L"\" " + arguments;

    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    CreatePipe(&readEnd, &writeEnd, &inheritable, 0);
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION child{};
    TChildResult result;
    const bool started = CreateProcessW(path, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &child);
    CloseHandle(writeEnd);
    if (started) {
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read != 0) {
            result.Output.append(buffer, read);
        }
        WaitForSingleObject(child.hProcess, INFINITE);
        GetExitCodeProcess(child.hProcess, &result.Status);
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
    }
    CloseHandle(readEnd);
    return result;
}

// The hardened process's access list holds exactly these entries.
void CheckAccessList() {
    struct TEntry {
        const char* Who;
        std::vector<BYTE> Sid;
        DWORD Rights;
    };
    const std::vector<TEntry> expected = {
        {"the user", CurrentUserSid(), UserRights},
        {"the owner (OWNER RIGHTS)", WellKnownSid(WinCreatorOwnerRightsSid), UserRights},
        {"SYSTEM", WellKnownSid(WinLocalSystemSid), PROCESS_ALL_ACCESS},
    };
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD error =
        GetSecurityInfo(GetCurrentProcess(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                        nullptr, &list, nullptr, &descriptor);
    Check(error == ERROR_SUCCESS, "GetSecurityInfo read no access list, error " + Hex(error));
    if (error != ERROR_SUCCESS || list == nullptr) {
        Check(list != nullptr, "the process has no access list, so everyone may do anything");
        return;
    }
    Check(list->AceCount == expected.size(), "the access list holds " +
                                                 std::to_string(list->AceCount) + " entries, not " +
                                                 std::to_string(expected.size()));
    for (DWORD index = 0; index < list->AceCount && index < expected.size(); ++index) {
        void* entry = nullptr;
        GetAce(list, index, &entry);
        const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
        const TEntry& want = expected[index];
        const std::string where = "entry " + std::to_string(index) + " ";
        Check(allowed->Header.AceType == ACCESS_ALLOWED_ACE_TYPE, where + "does not allow");
        Check(EqualSid(const_cast<DWORD*>(&allowed->SidStart), const_cast<BYTE*>(want.Sid.data())),
              where + "is not for " + want.Who);
        Check(allowed->Mask == want.Rights,
              where + "gives " + want.Who + " " + Hex(allowed->Mask) + ", not " + Hex(want.Rights));
    }
    LocalFree(descriptor);
}

// What the system's own access check grants this user, owner rights included.
void CheckGrantedRights() {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    GetSecurityInfo(GetCurrentProcess(), SE_KERNEL_OBJECT,
                    OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION |
                        DACL_SECURITY_INFORMATION,
                    nullptr, nullptr, nullptr, nullptr, &descriptor);
    HANDLE token = nullptr;
    HANDLE impersonation = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, &token);
    DuplicateToken(token, SecurityImpersonation, &impersonation);
    GENERIC_MAPPING mapping{STANDARD_RIGHTS_READ | PROCESS_VM_READ | PROCESS_QUERY_INFORMATION,
                            STANDARD_RIGHTS_WRITE | PROCESS_VM_WRITE | PROCESS_VM_OPERATION,
                            STANDARD_RIGHTS_EXECUTE | SYNCHRONIZE, PROCESS_ALL_ACCESS};
    PRIVILEGE_SET privileges{};
    DWORD privilegesSize = sizeof privileges;
    DWORD granted = 0;
    BOOL allowed = FALSE;
    const bool checked = descriptor && impersonation &&
                         AccessCheck(descriptor, impersonation, MAXIMUM_ALLOWED, &mapping,
                                     &privileges, &privilegesSize, &granted, &allowed);
    Check(checked, "AccessCheck failed, error " + Hex(GetLastError()));
    Check(!checked || granted == ExpectedUserRights(),
          "the user is granted " + Hex(granted) + ", not " + Hex(ExpectedUserRights()));
    CloseHandle(impersonation);
    CloseHandle(token);
    LocalFree(descriptor);
}

// Run in a second process: which rights it gets on process `pid`.
int Probe(DWORD pid, bool hardened) {
    struct TRequest {
        const char* What;
        DWORD Rights;
    };
    const TRequest requests[] = {
        {"list it", PROCESS_QUERY_LIMITED_INFORMATION},
        {"wait for it", SYNCHRONIZE},
        {"end it", PROCESS_TERMINATE},
        {"read its memory", PROCESS_VM_READ},
        {"write its memory", PROCESS_VM_WRITE | PROCESS_VM_OPERATION},
        {"start a thread in it", PROCESS_CREATE_THREAD},
        {"take its handles", PROCESS_DUP_HANDLE},
        {"query all about it", PROCESS_QUERY_INFORMATION},
        {"read its access list", READ_CONTROL},
        {"rewrite its access list", WRITE_DAC},
        {"make itself its owner", WRITE_OWNER},
    };
    for (const TRequest& request : requests) {
        const HANDLE process = OpenProcess(request.Rights, FALSE, pid);
        const bool expected =
            !hardened || (request.Rights & ExpectedUserRights()) == request.Rights;
        Check((process != nullptr) == expected, std::string("another process of the user ") +
                                                    (expected ? "could not " : "could ") +
                                                    request.What);
        if (process) {
            CloseHandle(process);
        }
    }
    DebugSetProcessKillOnExit(FALSE);
    const bool attached = DebugActiveProcess(pid);
    Check(attached == !hardened, std::string("another process of the user ") +
                                     (hardened ? "could" : "could not") + " debug it");
    if (attached) {
        DebugActiveProcessStop(pid);
    }
    return failures;
}

void CheckOpenToOtherProcesses(bool hardened) {
    const TChildResult probe = RunSelf((hardened ? L"probe-hardened " : L"probe-open ") +
                                       std::to_wstring(GetCurrentProcessId()));
    std::fputs(probe.Output.c_str(), stdout);
    Check(probe.Status == 0, std::string(hardened ? "" : "set-up: before hardening, ") +
                                 "the probing process found " + std::to_string(probe.Status) +
                                 " faults");
}

// Run in a second process: hardens itself, then crashes.
int Crash() {
    HardenProcess();
    *static_cast<volatile int*>(nullptr) = 0;
    return 0;
}

// Windows starts neither Error Reporting nor a debugger for the crash. Wine
// starts its debugger whatever the error mode, and the access list must keep
// it out: it prints registers, stack and modules only when it gets in.
void CheckCrashIsSilent() {
    const TChildResult crash = RunSelf(L"crash");
    Check(crash.Status == EXCEPTION_ACCESS_VIOLATION,
          "the crashing process ended with " + Hex(crash.Status) + ", not an access violation");
    Check(crash.Output.find("dump") == std::string::npos &&
              crash.Output.find("Backtrace") == std::string::npos,
          "a debugger looked into the crashed process:\n" + crash.Output.substr(0, 400));
}

bool RunsAsSystem() {
    return EqualSid(CurrentUserSid().data(), WellKnownSid(WinLocalSystemSid).data());
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "crash") {
        return Crash();
    }
    if (argc > 2 && (mode == "probe-open" || mode == "probe-hardened")) {
        return Probe(std::stoul(argv[2]), mode == "probe-hardened");
    }
    if (RunsAsSystem()) {
        std::puts("FAILED: runs as SYSTEM, which may open any process; run it as an ordinary user");
        return 1;
    }
    CheckOpenToOtherProcesses(false);
    HardenProcess();
    CheckAccessList();
    CheckGrantedRights();
    CheckOpenToOtherProcesses(true);
    CheckCrashIsSilent();
    if (failures == 0) {
        std::puts(UnderWine() ? "process-hardening-tests: passed (under Wine, which leaves the "
                                "owner its implicit rights)"
                              : "process-hardening-tests: passed");
    }
    return failures;
}
