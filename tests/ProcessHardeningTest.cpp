// Windows: once hardened, the access lists of the process and of its threads
// give the user and the owner only listing, waiting for and (the process)
// ending them; another process of the same user can open them for nothing
// more, and no debugger gets into the process when it crashes. The probing
// and crashing processes are this program run again. Before hardening the
// same probe must get everything, or the checks after it would prove nothing.
#include "ProcessHardening.h"

#include <aclapi.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tlhelp32.h>
#include <vector>
#include <windows.h>

namespace {

constexpr DWORD ProcessUserRights =
    PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE | PROCESS_TERMINATE;
constexpr DWORD ThreadUserRights = THREAD_QUERY_LIMITED_INFORMATION | SYNCHRONIZE;

// Wine ignores OWNER RIGHTS entries and gives the owner these rights all the
// same, so under Wine another process of the user may rewrite the lists.
constexpr DWORD RightsWineLeavesTheOwner = DELETE | READ_CONTROL | WRITE_DAC | WRITE_OWNER;

bool UnderWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// What the user may do to a hardened object here.
DWORD ExpectedUserRights(DWORD rights) {
    return UnderWine() ? rights | RightsWineLeavesTheOwner : rights;
}

std::string Hex(DWORD value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(value));
    return text;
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

bool RunsAsSystem() {
    return EqualSid(CurrentUserSid().data(), WellKnownSid(WinLocalSystemSid).data());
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

// What another process of the user asks for, and the name of its row.
struct TRequest {
    const char* Name;
    DWORD Rights;
};

const TRequest ProcessRequests[] = {
    {"ListIt", PROCESS_QUERY_LIMITED_INFORMATION},
    {"WaitForIt", SYNCHRONIZE},
    {"EndIt", PROCESS_TERMINATE},
    {"ReadItsMemory", PROCESS_VM_READ},
    {"WriteItsMemory", PROCESS_VM_WRITE | PROCESS_VM_OPERATION},
    {"StartAThreadInIt", PROCESS_CREATE_THREAD},
    {"TakeItsHandles", PROCESS_DUP_HANDLE},
    {"QueryAllAboutIt", PROCESS_QUERY_INFORMATION},
    {"ReadItsAccessList", READ_CONTROL},
    {"RewriteItsAccessList", WRITE_DAC},
    {"MakeItselfItsOwner", WRITE_OWNER},
};

const TRequest ThreadRequests[] = {
    {"ListIt", THREAD_QUERY_LIMITED_INFORMATION},
    {"WaitForIt", SYNCHRONIZE},
    {"ReadItsRegisters", THREAD_GET_CONTEXT},
    {"SetItsRegisters", THREAD_SET_CONTEXT},
    {"SuspendIt", THREAD_SUSPEND_RESUME},
    {"ImpersonateIt", THREAD_IMPERSONATE},
    {"ImpersonateThroughIt", THREAD_DIRECT_IMPERSONATION},
    {"SetItsToken", THREAD_SET_THREAD_TOKEN},
    {"SetItsInformation", THREAD_SET_INFORMATION},
    {"SetItsLimitedInformation", THREAD_SET_LIMITED_INFORMATION},
    {"QueryAllAboutIt", THREAD_QUERY_INFORMATION},
    {"EndIt", THREAD_TERMINATE},
    {"ReadItsAccessList", READ_CONTROL},
    {"RewriteItsAccessList", WRITE_DAC},
    {"MakeItselfItsOwner", WRITE_OWNER},
};

void PrintTo(const TRequest& request, std::ostream* out) {
    *out << request.Name;
}

// The threads probed: the one that hardens the process, one started before
// it, and two started after, one by the program and one by Windows' pool.
enum class TThread { Main, Earlier, Later, Pool };
const TThread ThreadsBeforeHardening[] = {TThread::Main, TThread::Earlier};
const TThread ThreadsAfterHardening[] = {TThread::Main, TThread::Earlier, TThread::Later,
                                         TThread::Pool};

const char* ThreadName(TThread thread);
void PrintTo(TThread thread, std::ostream* out) {
    *out << ThreadName(thread);
}

const char* ThreadName(TThread thread) {
    switch (thread) {
    case TThread::Main:
        return "MainThread";
    case TThread::Earlier:
        return "ThreadStartedBefore";
    case TThread::Later:
        return "ThreadStartedAfter";
    case TThread::Pool:
        return "PoolThreadStartedAfter";
    }
    return "?";
}

// Run in a second process: prints, a line each, "KEY 1" or "KEY 0" for what
// it could do to process PID and to the threads NAME=ID given.
void ProbeThread(const std::string& name, DWORD id) {
    for (const TRequest& request : ThreadRequests) {
        const HANDLE thread = OpenThread(request.Rights, FALSE, id);
        std::printf("thread %s %s %d\n", name.c_str(), request.Name, thread != nullptr);
        if (thread) {
            CloseHandle(thread);
        }
    }
    // What a hijacker does first: stop the thread and read its registers.
    const HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, id);
    bool readRegisters = false;
    if (thread && SuspendThread(thread) != static_cast<DWORD>(-1)) {
        CONTEXT context{};
        context.ContextFlags = CONTEXT_CONTROL;
        readRegisters = GetThreadContext(thread, &context);
        ResumeThread(thread);
    }
    std::printf("registers %s %d\n", name.c_str(), readRegisters);
    if (thread) {
        CloseHandle(thread);
    }
}

int Probe(int argc, char* argv[]) {
    const DWORD pid = std::stoul(argv[2]);
    for (const TRequest& request : ProcessRequests) {
        const HANDLE process = OpenProcess(request.Rights, FALSE, pid);
        std::printf("process %s %d\n", request.Name, process != nullptr);
        if (process) {
            CloseHandle(process);
        }
    }
    HANDLE token = nullptr;
    const bool ownToken = OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    std::printf("open its own token %d\n", ownToken);
    if (token) {
        CloseHandle(token);
    }
    DebugSetProcessKillOnExit(FALSE);
    const bool attached = DebugActiveProcess(pid);
    std::printf("debug it %d\n", attached);
    if (attached) {
        DebugActiveProcessStop(pid);
    }
    for (int index = 3; index < argc; ++index) {
        const std::string thread = argv[index];
        const std::size_t equals = thread.find('=');
        ProbeThread(thread.substr(0, equals), std::stoul(thread.substr(equals + 1)));
    }
    return 0;
}

struct TProbeResult {
    std::map<std::string, bool> Allowed;
    std::string Output;
    DWORD Status = 0;
};

// Runs the probe on this process and the threads given.
TProbeResult ProbeFromAnotherProcess(const std::map<TThread, DWORD>& threads) {
    std::wstring arguments = L"probe " + std::to_wstring(GetCurrentProcessId());
    for (const auto& [thread, id] : threads) {
        const std::string name = ThreadName(thread);
        arguments += L" " + std::wstring(name.begin(), name.end()) + L"=" + std::to_wstring(id);
    }
    const TChildResult child = RunSelf(arguments);
    TProbeResult result{{}, child.Output, child.Status};
    std::istringstream lines(child.Output);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t space = line.find_last_of(' ');
        if (space != std::string::npos) {
            result.Allowed[line.substr(0, space)] = line.compare(space + 1, 1, "1") == 0;
        }
    }
    return result;
}

// A thread that waits until the test ends; its handle has every right.
DWORD WINAPI WaitForTheEnd(void* end) {
    WaitForSingleObject(end, INFINITE);
    return 0;
}

struct TPoolThread {
    HANDLE End = nullptr;
    HANDLE Started = nullptr;
    HANDLE Self = nullptr;
    DWORD Id = 0;
};

DWORD WINAPI PoolWork(void* parameter) {
    auto* pool = static_cast<TPoolThread*>(parameter);
    pool->Id = GetCurrentThreadId();
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &pool->Self, 0,
                    FALSE, DUPLICATE_SAME_ACCESS);
    SetEvent(pool->Started);
    WaitForSingleObject(pool->End, INFINITE);
    return 0;
}

// What the probes found before and after hardening, and the threads.
struct THardening {
    TProbeResult Before;
    TProbeResult After;
    std::map<TThread, HANDLE> Handles;
    std::map<TThread, DWORD> Ids;
    HANDLE End = nullptr;
    TPoolThread Pool;
};
THardening hardening;

void StartThread(TThread which) {
    DWORD id = 0;
    hardening.Handles[which] = CreateThread(nullptr, 0, WaitForTheEnd, hardening.End, 0, &id);
    hardening.Ids[which] = id;
}

void StartPoolThread() {
    hardening.Pool.End = hardening.End;
    hardening.Pool.Started = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (QueueUserWorkItem(PoolWork, &hardening.Pool, WT_EXECUTELONGFUNCTION) &&
        WaitForSingleObject(hardening.Pool.Started, 10000) == WAIT_OBJECT_0) {
        hardening.Handles[TThread::Pool] = hardening.Pool.Self;
        hardening.Ids[TThread::Pool] = hardening.Pool.Id;
    }
}

// GoogleTest on Windows opens the thread that first reports a failure by its
// id, for more than hardening leaves any process of the user (this one
// too); it does so once a thread, so the main thread's turn comes first.
void KeepFailuresReportable() {
    testing::TestPartResultArray ignored;
    const testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &ignored);
}

// Probes the process open, hardens it, starts more threads and probes again.
class THardeningEnvironment : public testing::Environment {
public:
    void SetUp() override {
        hardening.End = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        hardening.Handles[TThread::Main] = GetCurrentThread();
        hardening.Ids[TThread::Main] = GetCurrentThreadId();
        StartThread(TThread::Earlier);
        KeepFailuresReportable();
        hardening.Before = ProbeFromAnotherProcess(hardening.Ids);
        HardenProcess();
        StartThread(TThread::Later);
        StartPoolThread();
        hardening.After = ProbeFromAnotherProcess(hardening.Ids);
    }
    void TearDown() override { SetEvent(hardening.End); }
};

// Whether the probe could do KEY; fails the test if it did not say.
std::optional<bool> Allowed(const TProbeResult& probe, const std::string& key) {
    const auto found = probe.Allowed.find(key);
    if (found == probe.Allowed.end()) {
        ADD_FAILURE() << "set-up: the probing process (status " << probe.Status
                      << ") said nothing about \"" << key << "\"; it printed:\n"
                      << probe.Output;
        return std::nullopt;
    }
    return found->second;
}

void ExpectAllowed(const TProbeResult& probe, const std::string& key, bool expected,
                   const std::string& when,
                   const std::string& who = "another process of the user") {
    const std::optional<bool> allowed = Allowed(probe, key);
    if (allowed) {
        EXPECT_EQ(*allowed, expected)
            << when << ", " << who << " " << (*allowed ? "could" : "could not") << ": " << key;
    }
}

std::string RowName(const TRequest& request) {
    return request.Name;
}

class ProcessRequest : public testing::TestWithParam<TRequest> {};

TEST_P(ProcessRequest, AllowedBeforeHardening) {
    ExpectAllowed(hardening.Before, std::string("process ") + GetParam().Name, true,
                  "set-up: before hardening");
}

TEST_P(ProcessRequest, OnlyUserRightsOnceHardened) {
    const DWORD rights = GetParam().Rights;
    const bool expected = (rights & ExpectedUserRights(ProcessUserRights)) == rights;
    ExpectAllowed(hardening.After, std::string("process ") + GetParam().Name, expected,
                  "once hardened");
}

INSTANTIATE_TEST_SUITE_P(, ProcessRequest, testing::ValuesIn(ProcessRequests),
                         [](const auto& row) { return RowName(row.param); });

TEST(ProcessDebugger, AttachesBeforeHardeningOnly) {
    ExpectAllowed(hardening.Before, "debug it", true, "set-up: before hardening");
    ExpectAllowed(hardening.After, "debug it", false, "once hardened");
}

// The probe is a process the test starts, as the program starts the browser:
// hardening must not carry over into it.
TEST(ProcessStartedFromIt, OpensItsOwnToken) {
    const char* who = "a process it started";
    ExpectAllowed(hardening.Before, "open its own token", true, "before hardening", who);
    ExpectAllowed(hardening.After, "open its own token", true, "once hardened", who);
}

using TThreadRow = std::tuple<TThread, TRequest>;

std::string ThreadRowName(const testing::TestParamInfo<TThreadRow>& row) {
    return std::string(ThreadName(std::get<0>(row.param))) + "_" + std::get<1>(row.param).Name;
}

std::string ThreadKey(TThread thread, const TRequest& request) {
    return std::string("thread ") + ThreadName(thread) + " " + request.Name;
}

class ThreadRequestBeforeHardening : public testing::TestWithParam<TThreadRow> {};

TEST_P(ThreadRequestBeforeHardening, Allowed) {
    const auto& [thread, request] = GetParam();
    ExpectAllowed(hardening.Before, ThreadKey(thread, request), true, "set-up: before hardening");
}

INSTANTIATE_TEST_SUITE_P(, ThreadRequestBeforeHardening,
                         testing::Combine(testing::ValuesIn(ThreadsBeforeHardening),
                                          testing::ValuesIn(ThreadRequests)),
                         ThreadRowName);

class ThreadRequestOnceHardened : public testing::TestWithParam<TThreadRow> {};

TEST_P(ThreadRequestOnceHardened, OnlyUserRights) {
    const auto& [thread, request] = GetParam();
    const bool expected = (request.Rights & ExpectedUserRights(ThreadUserRights)) == request.Rights;
    ExpectAllowed(hardening.After, ThreadKey(thread, request), expected, "once hardened");
}

INSTANTIATE_TEST_SUITE_P(, ThreadRequestOnceHardened,
                         testing::Combine(testing::ValuesIn(ThreadsAfterHardening),
                                          testing::ValuesIn(ThreadRequests)),
                         ThreadRowName);

class ThreadRegisters : public testing::TestWithParam<TThread> {};

TEST_P(ThreadRegisters, ReadableBeforeHardeningOnly) {
    const std::string key = std::string("registers ") + ThreadName(GetParam());
    if (GetParam() == TThread::Main || GetParam() == TThread::Earlier) {
        ExpectAllowed(hardening.Before, key, true, "set-up: before hardening");
    }
    ExpectAllowed(hardening.After, key, false, "once hardened");
}

INSTANTIATE_TEST_SUITE_P(, ThreadRegisters, testing::ValuesIn(ThreadsAfterHardening),
                         [](const auto& row) { return std::string(ThreadName(row.param)); });

// The access lists hardening sets, and what they must hold.
struct TObject {
    const char* Name;
    DWORD UserRights;
    DWORD SystemRights;
    GENERIC_MAPPING Mapping;
    std::optional<TThread> Thread; // the process itself if none
};

constexpr GENERIC_MAPPING ProcessMapping{
    STANDARD_RIGHTS_READ | PROCESS_VM_READ | PROCESS_QUERY_INFORMATION,
    STANDARD_RIGHTS_WRITE | PROCESS_VM_WRITE | PROCESS_VM_OPERATION,
    STANDARD_RIGHTS_EXECUTE | SYNCHRONIZE, PROCESS_ALL_ACCESS};
constexpr GENERIC_MAPPING ThreadMapping{
    STANDARD_RIGHTS_READ | THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION,
    STANDARD_RIGHTS_WRITE | THREAD_SET_CONTEXT | THREAD_SUSPEND_RESUME | THREAD_TERMINATE |
        THREAD_SET_INFORMATION,
    STANDARD_RIGHTS_EXECUTE | SYNCHRONIZE, THREAD_ALL_ACCESS};

const TObject Objects[] = {
    {"Process", ProcessUserRights, PROCESS_ALL_ACCESS, ProcessMapping, std::nullopt},
    {"MainThread", ThreadUserRights, THREAD_ALL_ACCESS, ThreadMapping, TThread::Main},
    {"ThreadStartedBefore", ThreadUserRights, THREAD_ALL_ACCESS, ThreadMapping, TThread::Earlier},
    {"ThreadStartedAfter", ThreadUserRights, THREAD_ALL_ACCESS, ThreadMapping, TThread::Later},
    {"PoolThreadStartedAfter", ThreadUserRights, THREAD_ALL_ACCESS, ThreadMapping, TThread::Pool},
};

void PrintTo(const TObject& object, std::ostream* out) {
    *out << object.Name;
}

HANDLE ObjectHandle(const TObject& object) {
    if (!object.Thread) {
        return GetCurrentProcess();
    }
    const auto found = hardening.Handles.find(*object.Thread);
    return found == hardening.Handles.end() ? nullptr : found->second;
}

// The list holds exactly: the user, the owner (OWNER RIGHTS) and SYSTEM.
void ExpectEntries(const ACL* list, DWORD userRights, DWORD systemRights) {
    struct TEntry {
        const char* Who;
        std::vector<BYTE> Sid;
        DWORD Rights;
    };
    const std::vector<TEntry> expected = {
        {"the user", CurrentUserSid(), userRights},
        {"the owner (OWNER RIGHTS)", WellKnownSid(WinCreatorOwnerRightsSid), userRights},
        {"SYSTEM", WellKnownSid(WinLocalSystemSid), systemRights},
    };
    EXPECT_EQ(list->AceCount, expected.size()) << "the access list's number of entries";
    for (DWORD index = 0; index < list->AceCount && index < expected.size(); ++index) {
        void* entry = nullptr;
        GetAce(const_cast<ACL*>(list), index, &entry);
        const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
        const TEntry& want = expected[index];
        EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE)
            << "entry " << index << " does not allow";
        EXPECT_TRUE(
            EqualSid(const_cast<DWORD*>(&allowed->SidStart), const_cast<BYTE*>(want.Sid.data())))
            << "entry " << index << " is not for " << want.Who;
        EXPECT_EQ(Hex(allowed->Mask), Hex(want.Rights))
            << "entry " << index << " gives " << want.Who << " other rights";
    }
}

class AccessList : public testing::TestWithParam<TObject> {};

TEST_P(AccessList, HoldsExactlyTheUserTheOwnerAndSystem) {
    const HANDLE object = ObjectHandle(GetParam());
    ASSERT_NE(object, nullptr) << "set-up: the thread was not started";
    PACL list = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD error = GetSecurityInfo(object, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION,
                                        nullptr, nullptr, &list, nullptr, &descriptor);
    ASSERT_EQ(error, static_cast<DWORD>(ERROR_SUCCESS)) << "GetSecurityInfo read no access list";
    ASSERT_NE(list, nullptr) << "it has no access list, so everyone may do anything";
    ExpectEntries(list, GetParam().UserRights, GetParam().SystemRights);
    LocalFree(descriptor);
}

// What the system's own access check grants this user, owner rights included.
TEST_P(AccessList, GrantsTheUserOnlyItsRights) {
    const HANDLE object = ObjectHandle(GetParam());
    ASSERT_NE(object, nullptr) << "set-up: the thread was not started";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    GetSecurityInfo(object, SE_KERNEL_OBJECT,
                    OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION |
                        DACL_SECURITY_INFORMATION,
                    nullptr, nullptr, nullptr, nullptr, &descriptor);
    HANDLE token = nullptr;
    HANDLE impersonation = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, &token);
    DuplicateToken(token, SecurityImpersonation, &impersonation);
    GENERIC_MAPPING mapping = GetParam().Mapping;
    PRIVILEGE_SET privileges{};
    DWORD privilegesSize = sizeof privileges;
    DWORD granted = 0;
    BOOL allowed = FALSE;
    const bool checked = descriptor && impersonation &&
                         AccessCheck(descriptor, impersonation, MAXIMUM_ALLOWED, &mapping,
                                     &privileges, &privilegesSize, &granted, &allowed);
    EXPECT_TRUE(checked) << "AccessCheck failed, error " << Hex(GetLastError());
    if (checked) {
        EXPECT_EQ(Hex(granted), Hex(ExpectedUserRights(GetParam().UserRights)))
            << "the rights the user is granted";
    }
    CloseHandle(impersonation);
    CloseHandle(token);
    LocalFree(descriptor);
}

INSTANTIATE_TEST_SUITE_P(, AccessList, testing::ValuesIn(Objects),
                         [](const auto& row) { return std::string(row.param.Name); });

// The program itself, given on the command line.
std::wstring programPath;

// A path as Wine's Z: drive shows the host's files; others as they are.
std::wstring WindowsPath(const std::string& path) {
    std::wstring windowsPath(path.begin(), path.end());
    if (!windowsPath.empty() && windowsPath[0] == L'/') {
        windowsPath.insert(0, L"Z:");
    }
    for (wchar_t& character : windowsPath) {
        character = character == L'/' ? L'\\' : character;
    }
    return windowsPath;
}

std::vector<DWORD> ThreadsOf(DWORD pid) {
    std::vector<DWORD> threads;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (bool more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == pid) {
            threads.push_back(entry.th32ThreadID);
        }
    }
    CloseHandle(snapshot);
    return threads;
}

bool HasVisibleWindow(DWORD pid) {
    struct TSearch {
        DWORD Pid;
        bool Found;
    } search{pid, false};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto* search = reinterpret_cast<TSearch*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            search->Found = owner == search->Pid && IsWindowVisible(window);
            return !search->Found;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// The program as a user starts it: once its window is up, every thread it
// has, Qt's and Windows' own among them, is shut like the test's threads.
// Started from this hardened process, it also shows that hardening works in
// what a hardened process starts.
TEST(Program, ShutsEveryThreadItRuns) {
    ASSERT_FALSE(programPath.empty()) << "set-up: no program to start was given";
    std::wstring commandLine = L"\"" + programPath + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION program{};
    ASSERT_TRUE(CreateProcessW(programPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, &startup, &program))
        << "set-up: cannot start the program, error " << Hex(GetLastError());
    bool shown = false;
    for (int tenth = 0; tenth < 300 && !shown; ++tenth) {
        Sleep(100);
        shown = HasVisibleWindow(program.dwProcessId);
    }
    Sleep(500);
    const std::vector<DWORD> threads = ThreadsOf(program.dwProcessId);
    EXPECT_TRUE(shown) << "set-up: the program's window did not come up within 30 s";
    EXPECT_GE(threads.size(), 2u) << "set-up: found only " << threads.size()
                                  << " threads of the program running its window";
    for (const DWORD id : threads) {
        for (const TRequest& request : ThreadRequests) {
            const HANDLE thread = OpenThread(request.Rights, FALSE, id);
            const bool expected =
                (request.Rights & ExpectedUserRights(ThreadUserRights)) == request.Rights;
            EXPECT_EQ(thread != nullptr, expected)
                << "another process of the user " << (thread ? "could" : "could not") << ": "
                << request.Name << " on thread " << id << " of " << threads.size();
            if (thread) {
                CloseHandle(thread);
            }
        }
    }
    std::printf("the program ran %zu threads\n", threads.size());
    TerminateProcess(program.hProcess, 0);
    WaitForSingleObject(program.hProcess, 10000);
    CloseHandle(program.hThread);
    CloseHandle(program.hProcess);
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
TEST(Crash, IsSilent) {
    const TChildResult crash = RunSelf(L"crash");
    EXPECT_EQ(Hex(crash.Status), Hex(EXCEPTION_ACCESS_VIOLATION))
        << "the crashing process did not end with an access violation";
    EXPECT_TRUE(crash.Output.find("dump") == std::string::npos &&
                crash.Output.find("Backtrace") == std::string::npos)
        << "a debugger looked into the crashed process:\n"
        << crash.Output.substr(0, 400);
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "crash") {
        return Crash();
    }
    if (argc > 2 && mode == "probe") {
        return Probe(argc, argv);
    }
    if (RunsAsSystem()) {
        std::puts("FAILED: runs as SYSTEM, which may open any process; run it as an ordinary user");
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1) {
        programPath = WindowsPath(argv[1]);
    }
    testing::AddGlobalTestEnvironment(new THardeningEnvironment);
    if (UnderWine()) {
        std::puts("process-hardening-tests: under Wine, which leaves the owner its implicit "
                  "rights on the process and its threads");
    }
    return RUN_ALL_TESTS();
}
