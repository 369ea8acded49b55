/*
 * Runs the query, stop and start operations against a scripted manager and compares their texts,
 * error kinds and exact call logs. An operation opens the manager, then the service, acts, and
 * closes the two in reverse order; a refused stop or start also reads the state before closing.
 * Failures come in two layers: a result that is not ok means that a handle or the queried state
 * could not be had, while an ok result with `success` false means that the command was refused.
 * The remaining tests cover the error code conversion and the JSON encoders.
 */
#include "services/service_control.h"

#include <gtest/gtest.h>

#include "scripted_service_manager.h"

namespace zuno::services {
namespace {

using testing::ScriptedServiceManager;
using Calls = std::vector<std::string>;

// Log lines shared by the expected call lists; 0x8 and 0x7 are the fake's kService and kManager.
constexpr const char* kOpenManager = "open_sc_manager 0x1";
constexpr const char* kCloseService = "close_handle 0x8";
constexpr const char* kCloseManager = "close_handle 0x7";

TEST(ServiceStateText, EveryStateAndUnknownNumbers) {
    // States 1 to 7 have names. The neighbours 0 and 8 and the largest 32-bit value show that
    // anything else is printed as an unsigned decimal number.
    const std::pair<std::uint32_t, const char*> cases[] = {{1, "Stopped"},
                                                           {2, "Starting"},
                                                           {3, "Stopping"},
                                                           {4, "Running"},
                                                           {5, "Continuing"},
                                                           {6, "Pausing"},
                                                           {7, "Paused"},
                                                           {0, "Unknown (0)"},
                                                           {8, "Unknown (8)"},
                                                           {9, "Unknown (9)"},
                                                           {4294967295u, "Unknown (4294967295)"}};
    for (const auto& [state, text] : cases) {
        ScriptedServiceManager manager;
        manager.state = state;
        auto status = query_windows_service(manager, "ZUNOClubAPI");
        ASSERT_TRUE(status.is_ok()) << state;
        EXPECT_EQ(status->status, text);
        // Only state 4 counts as running; "Starting" and "Continuing" do not.
        EXPECT_EQ(status->running, state == 4) << state;
    }
}

TEST(ServiceHresult, FromLastError) {
    // 1060 is 0x424, which is placed under 0x80070000 to give 0x80070424. 0x12345 loses its upper
    // part and becomes 0x80072345. Zero stays zero.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0, 0},
        {5, 0x80070005},
        {1060, 0x80070424},
        {0x12345, 0x80072345},  // only the low 16 bits are kept
        {0x7FFFFFFF, 0x8007FFFF},
        {0x80004005, 0x80004005},  // top bit set: already an HRESULT
        {0xFFFFFFFF, 0xFFFFFFFF}};
    for (const auto& [last_error, hresult] : cases) {
        EXPECT_EQ(hresult_from_last_error(last_error), hresult) << last_error;
    }
}

TEST(ServiceErrorText, PlainFormTrimsTheMessageAndFallsBackToTheCode) {
    // Only trailing whitespace is cut, so the line break inside "Two\r\nlines" stays. A message
    // made of nothing but whitespace is treated like no message, and the text then shows the bare
    // code without parentheses.
    struct Case {
        std::uint32_t last_error;
        std::optional<std::string> message;
        const char* text;
    } cases[] = {
        {5, "Access is denied.\r\n", "Failed to open SCM: Access is denied. (0x80070005)"},
        {5, "Two\r\nlines \t\r\n\v\f", "Failed to open SCM: Two\r\nlines (0x80070005)"},
        {5, std::nullopt, "Failed to open SCM: 0x80070005"},
        {5, " \r\n", "Failed to open SCM: 0x80070005"},
        {0, std::nullopt, "Failed to open SCM: 0x00000000"},
        {0x8007000E, "Out of memory.", "Failed to open SCM: Out of memory. (0x8007000E)"},
    };
    for (const auto& c : cases) {
        ScriptedServiceManager manager;
        manager.manager_result = kNoHandle;
        manager.manager_error = c.last_error;
        // The fake looks messages up by HRESULT, so the number is converted first: 5 is stored
        // under 0x80070005, while 0x8007000E already has its top bit set and stays as it is.
        if (c.message) manager.messages[hresult_from_last_error(c.last_error)] = *c.message;
        auto status = query_windows_service(manager, "ZUNOClubAPI");
        ASSERT_FALSE(status.is_ok());
        EXPECT_EQ(status.error(), c.text);
    }
}

TEST(ServiceErrorText, DetailedFormQuotesAndEscapesTheMessage) {
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {"The service cannot accept control messages at this time.\r\n",
         R"("The service cannot accept control messages at this time.")"},
        {R"(say "no" to C:\dir)", R"("say \"no\" to C:\\dir")"},
        {"a\tb\r\nc\x01"
         "d\x7F"
         "e\xC2\x85"
         "f\xC3\xA9",
         R"("a\tb\r\nc\u{1}d\u{7f}e\u{85}fé")"},
        {std::string("nul\0!", 5), R"("nul\0!")"},
        {"", R"("")"},
        {std::nullopt, R"("")"},
    };
    for (const auto& [message, quoted] : cases) {
        ScriptedServiceManager manager;
        manager.command_result = false;
        manager.command_error = 1061;
        // State 2 is not the stopped state, so the refusal is reported as a failure. The error
        // 1061 is 0x425, hence the key 0x80070425 below.
        manager.state = 2;
        if (message) manager.messages[0x80070425] = *message;
        auto result = stop_windows_service(manager, "ZUNOClubWeb");
        ASSERT_TRUE(result.is_ok());
        EXPECT_FALSE(result->success);
        EXPECT_EQ(result->message,
                  std::string("Failed to stop service 'ZUNOClubWeb': Err(Error { code: "
                              "HRESULT(0x80070425), message: ") +
                      quoted + " })");
    }
}

// A missing service and a denied one are told apart from other failures by their kind.
TEST(ServiceErrorKind, OpenFailuresSayWhy) {
    // Gives nullopt for an ok result, so an unexpected success fails the comparison instead of
    // reading a failure that is not there. It is generic because the query and the two commands
    // return different result types.
    const auto kind_of = [](const auto& result) -> std::optional<zf::ErrorKind> {
        if (result.is_ok()) return std::nullopt;
        return result.failure().kind;
    };
    const std::pair<std::uint32_t, zf::ErrorKind> cases[] = {
        {1060, zf::ErrorKind::not_found},
        {5, zf::ErrorKind::refused},
        {1722, zf::ErrorKind::platform},
    };
    for (const auto& [last_error, kind] : cases) {
        // Each error is tried at both opening steps; the kind follows from the number alone, so
        // 1060 means not_found even when it comes from opening the manager.
        for (bool manager_fails : {false, true}) {
            SCOPED_TRACE(std::to_string(last_error) +
                         (manager_fails ? " opening the manager" : ""));
            ScriptedServiceManager manager;
            (manager_fails ? manager.manager_result : manager.service_result) = kNoHandle;
            (manager_fails ? manager.manager_error : manager.service_error) = last_error;
            // One manager serves all three calls, since the script is a set of fixed fields that
            // are not used up.
            EXPECT_EQ(kind_of(query_windows_service(manager, "Svc")), kind);
            EXPECT_EQ(kind_of(stop_windows_service(manager, "Svc")), kind);
            EXPECT_EQ(kind_of(start_windows_service(manager, "Svc")), kind);
        }
    }
    ScriptedServiceManager unreadable;
    unreadable.query_result = false;
    EXPECT_EQ(kind_of(query_windows_service(unreadable, "Svc")), zf::ErrorKind::platform);
}

// Every path of the three operations: the calls made, with their access masks, and the outcome.
TEST(ServiceOperations, StepsOutcomesAndHandleClosing) {
    enum class Op { kStop, kStart, kQuery };
    struct Case {
        const char* what;
        Op op;
        // A plain function pointer is enough because the scripts capture nothing; they change only
        // what differs from the fake's defaults.
        void (*script)(ScriptedServiceManager&);
        bool ok;
        bool success;
        std::string text;
        // Compared in full, so an extra call, a missing close or a different closing order fails
        // the case. A handle that was never obtained must not appear in a close_handle entry.
        Calls calls;
    } cases[] = {
        {"stop accepted",
         Op::kStop,
         [](ScriptedServiceManager&) {},
         true,
         true,
         "Service 'Svc' stop command sent",
         {kOpenManager, "open_service 7 0x24", "control_stop 0x8", kCloseService, kCloseManager}},
        {"stop refused, already stopped",
         Op::kStop,
         [](ScriptedServiceManager& m) {
             // A refused stop still counts as success when the service turns out to be stopped
             // already. The state decides this, not the error number: a later case has the same
             // 1062 but no readable state, and it fails.
             m.command_result = false;
             m.command_error = 1062;
             m.state = 1;
         },
         true,
         true,
         "Service 'Svc' is already stopped",
         {kOpenManager, "open_service 7 0x24", "control_stop 0x8", "query_current_state 0x8",
          kCloseService, kCloseManager}},
        {"stop refused while running, error kept from the command",
         Op::kStop,
         [](ScriptedServiceManager& m) {
             m.command_result = false;
             m.command_error = 1051;
             // The query succeeds but sets the last error to 6. The expected text still shows 1051
             // (0x41B), so the command's error has to be read before the state is queried.
             m.query_error = 6;
         },
         true,
         false,
         "Failed to stop service 'Svc': Err(Error { code: HRESULT(0x8007041B), message: \"\" })",
         {kOpenManager, "open_service 7 0x24", "control_stop 0x8", "query_current_state 0x8",
          kCloseService, kCloseManager}},
        {"stop refused and the state unreadable reads as 0",
         Op::kStop,
         [](ScriptedServiceManager& m) {
             m.command_result = false;
             m.command_error = 1062;
             m.query_result = false;
             // The fake writes this 1 even though the query fails. Taking it at face value would
             // report "already stopped"; the expected failure shows that the value is ignored.
             m.state = 1;
         },
         true,
         false,
         "Failed to stop service 'Svc': Err(Error { code: HRESULT(0x80070426), message: \"\" })",
         {kOpenManager, "open_service 7 0x24", "control_stop 0x8", "query_current_state 0x8",
          kCloseService, kCloseManager}},
        {"start accepted",
         Op::kStart,
         [](ScriptedServiceManager&) {},
         true,
         true,
         "Service 'Svc' start command sent",
         {kOpenManager, "open_service 7 0x14", "start_service 0x8", kCloseService, kCloseManager}},
        {"start refused, already running",
         Op::kStart,
         [](ScriptedServiceManager& m) {
             m.command_result = false;
             m.command_error = 1056;
             // For a start the state that turns a refusal into success is 4, the counterpart of 1
             // for a stop.
             m.state = 4;
         },
         true,
         true,
         "Service 'Svc' is already running",
         {kOpenManager, "open_service 7 0x14", "start_service 0x8", "query_current_state 0x8",
          kCloseService, kCloseManager}},
        {"start refused while stopped",
         Op::kStart,
         [](ScriptedServiceManager& m) {
             m.command_result = false;
             m.command_error = 1058;
             m.state = 1;
             // 1058 is 0x422, so this text is found and appears in quotes inside the detailed
             // form.
             m.messages[0x80070422] = "Disabled.";
         },
         true,
         false,
         "Failed to start service 'Svc': Err(Error { code: HRESULT(0x80070422), message: "
         "\"Disabled.\" })",
         {kOpenManager, "open_service 7 0x14", "start_service 0x8", "query_current_state 0x8",
          kCloseService, kCloseManager}},
        {"start, manager not opened",
         Op::kStart,
         [](ScriptedServiceManager& m) {
             m.manager_result = kNoHandle;
             m.manager_error = 1722;
         },
         false,
         false,
         "Failed to open SCM: 0x800706BA",
         {kOpenManager}},
        {"stop, manager gives the invalid handle",
         Op::kStop,
         [](ScriptedServiceManager& m) {
             // kInvalidHandle counts as a failed open just like kNoHandle, and it is not closed
             // either.
             m.manager_result = kInvalidHandle;
             m.manager_error = 5;
         },
         false,
         false,
         "Failed to open SCM: 0x80070005",
         {kOpenManager}},
        {"stop, service missing",
         Op::kStop,
         [](ScriptedServiceManager& m) {
             m.service_result = kNoHandle;
             // The manager is closed on this path, which sets the fake's last error to 6. The text
             // must still carry 1060 (0x424), so the error has to be taken before closing.
             m.service_error = 1060;
             m.messages[0x80070424] =
                 "The specified service does not exist as an installed service.\r\n";
         },
         false,
         false,
         "Failed to open service 'Svc': The specified service does not exist as an installed "
         "service. (0x80070424)",
         {kOpenManager, "open_service 7 0x24", kCloseManager}},
        {"start, service gives the invalid handle",
         Op::kStart,
         [](ScriptedServiceManager& m) {
             m.service_result = kInvalidHandle;
             m.service_error = 5;
             m.messages[0x80070005] = "Access is denied.";
         },
         false,
         false,
         "Failed to open service 'Svc': Access is denied. (0x80070005)",
         {kOpenManager, "open_service 7 0x14", kCloseManager}},
        {"query",
         Op::kQuery,
         [](ScriptedServiceManager&) {},
         true,
         true,
         "Running",
         {kOpenManager, "open_service 7 0x5", "query_current_state 0x8", kCloseService,
          kCloseManager}},
        {"query, manager not opened",
         Op::kQuery,
         [](ScriptedServiceManager& m) { m.manager_result = kNoHandle; },
         false,
         false,
         "Failed to open SCM: 0x00000000",
         {kOpenManager}},
        {"query, service missing",
         Op::kQuery,
         [](ScriptedServiceManager& m) {
             m.service_result = kNoHandle;
             m.service_error = 1060;
         },
         false,
         false,
         "Failed to open service 'Svc': 0x80070424",
         {kOpenManager, "open_service 7 0x5", kCloseManager}},
        {"query, state unreadable: fixed text",
         Op::kQuery,
         [](ScriptedServiceManager& m) {
             m.query_result = false;
             m.query_error = 5;
             // Both a code and a message are on offer, yet neither shows up in the expected text:
             // a failed state query has one fixed wording.
             m.messages[0x80070005] = "Access is denied.";
         },
         false,
         false,
         "Failed to query service status",
         {kOpenManager, "open_service 7 0x5", "query_current_state 0x8", kCloseService,
          kCloseManager}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedServiceManager manager;
        c.script(manager);
        bool ok = false;
        bool success = false;
        std::string text;
        if (c.op == Op::kQuery) {
            auto status = query_windows_service(manager, "Svc");
            ok = status.is_ok();
            // The && stops before the fields of a result that is not ok are touched, so `success`
            // stays false on failure. A query has no `success` field, so `running` takes its
            // place.
            success = ok && status->running;
            text = ok ? status->status : status.error();
        } else {
            auto result = c.op == Op::kStop ? stop_windows_service(manager, "Svc")
                                            : start_windows_service(manager, "Svc");
            ok = result.is_ok();
            success = ok && result->success;
            text = ok ? result->message : result.error();
        }
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(success, c.success);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(manager.calls, c.calls);
    }
}

TEST(ServiceOperations, NameIsPassedOnAsUtf16AndEchoedUnchanged) {
    // Spaces at the ends are kept. U+1D11E takes two UTF-16 units. Invalid bytes become U+FFFD:
    // one for 0xFF, one for the cut-off sequence E2 82, but two for the overlong pair C0 AF.
    const std::pair<std::string, std::u16string> cases[] = {
        {" zuno Club API ", u" zuno Club API "},
        {"Сервис é \xF0\x9D\x84\x9E", u"Сервис é \U0001D11E"},
        {"bad\xFF"
         "x\xE2\x82",
         u"bad\uFFFDx\uFFFD"},
        {"overlong\xC0\xAF", u"overlong\uFFFD\uFFFD"},
        {"", u""},
    };
    for (const auto& [name, utf16] : cases) {
        ScriptedServiceManager manager;
        auto status = query_windows_service(manager, name);
        ASSERT_TRUE(status.is_ok());
        EXPECT_EQ(manager.opened_name, utf16) << name;
        // The record repeats the caller's original bytes, even where the name sent to the manager
        // had replacements.
        EXPECT_EQ(status->name, name);
        EXPECT_EQ(status->display_name, name);
    }
}

// The page receives a rejection whole, so every message holds the name as it was given: past a NUL,
// with its controls, quotes and backslashes.
TEST(ServiceOperations, MessagesShowTheWholeNameUnchanged) {
    using namespace std::string_literals;
    // The s suffix keeps the length of the literal, so the first name really contains the NUL and
    // the text after it.
    for (const std::string& name :
         {"ZUNOClubAPI\0more"s, "tab\tline\nend\x7f"s, "quote' back\\slash \"é\""s}) {
        SCOPED_TRACE(name);
        ScriptedServiceManager missing;
        missing.service_result = kNoHandle;
        missing.service_error = 123;
        EXPECT_EQ(query_windows_service(missing, name).error(),
                  "Failed to open service '" + name + "': 0x8007007B");

        ScriptedServiceManager accepted;
        EXPECT_EQ(start_windows_service(accepted, name)->message,
                  "Service '" + name + "' start command sent");
        ScriptedServiceManager already;
        already.command_result = false;
        // The command error stays 0 here; state 1 alone is enough for the "already stopped"
        // outcome.
        already.state = 1;
        EXPECT_EQ(stop_windows_service(already, name)->message,
                  "Service '" + name + "' is already stopped");
        ScriptedServiceManager refused;
        refused.command_result = false;
        refused.command_error = 1061;
        refused.state = 2;
        // The name goes in unescaped even here, although the system message in the same sentence
        // is quoted and escaped. An empty message leaves just the two quotes.
        EXPECT_EQ(stop_windows_service(refused, name)->message,
                  "Failed to stop service '" + name +
                      R"(': Err(Error { code: HRESULT(0x80070425), message: "" }))");

        ScriptedServiceManager queried;
        EXPECT_EQ(query_windows_service(queried, name)->name, name)
            << "the record keeps it as given";
    }
}

TEST(ServiceJson, CompactObjectsWithKeysInFieldOrder) {
    EXPECT_EQ(
        json_encode_service_status({"ZUNOClubAPI", "ZUNOClubAPI", "Running", true}),
        R"({"name":"ZUNOClubAPI","display_name":"ZUNOClubAPI","status":"Running","running":true})");
    EXPECT_EQ(service_action_result_json({true, "Service 'ZUNOClubWeb' is already running"}),
              R"({"success":true,"message":"Service 'ZUNOClubWeb' is already running"})");
    EXPECT_EQ(
        service_action_result_json({false, "Err(Error { message: \"a\\b\" })\r\n\t\b\f\x01/é"}),
        R"({"success":false,"message":"Err(Error { message: \"a\\b\" })\r\n\t\b\f\u0001/é"})");
    EXPECT_EQ(json_encode_service_list({}), "[]");
    // A service that could not be queried can still have its entry in the list, with the error
    // text as its status and `running` false.
    EXPECT_EQ(
        json_encode_service_list({{"A", "A", "Stopped", false},
                                  {"B", "B", "Error: Failed to query service status", false}}),
        R"([{"name":"A","display_name":"A","status":"Stopped","running":false},)"
        R"({"name":"B","display_name":"B","status":"Error: Failed to query service status","running":false}])");
}

}  // namespace
}  // namespace zuno::services
