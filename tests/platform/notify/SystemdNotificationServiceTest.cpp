// The desktop's reminders: which commands the service runs (as argument
// lists, with a recording runner in place of the real programs), and what it
// does where the session has no user systemd or notification service.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/notify/SystemdNotificationService.h"

namespace {

using engine::ProgramResult;
using engine::SystemdNotificationService;
using Argv = std::vector<std::string>;

// Answers every program as a working desktop session would, unless told otherwise.
struct FakeSession {
    // A new session passes every check the service makes, so a test changes just the answer it is
    // about.
    bool userSystemd = true;
    bool notificationsOwned = true;
    bool notificationsActivatable = false;
    bool scheduleWorks = true;
    // Calls are kept in the order they were made, failed ones included, which lets tests check
    // both how often and with what arguments a program ran.
    std::vector<Argv> calls;

    // The returned function holds a pointer to this session, so the session must outlive the
    // service and stay where it is. The tests declare it before the service for that reason.
    SystemdNotificationService::Runner Runner() {
        return [this](const Argv& argv) {
            calls.push_back(argv);
            // Programs not singled out below succeed with no output, as "systemctl stop" does
            // here.
            ProgramResult r{.started = true, .exitCode = 0, .output = {}};
            // The name is tested before the later arguments are read, so a short list of another
            // program does no harm; a systemctl call needs at least three items and a busctl call
            // seven.
            if (argv[0] == "systemctl" && argv[2] == "show-environment") r.exitCode = userSystemd ? 0 : 1;
            // busctl prints a type signature before the value, "b" for a boolean and "as" with a
            // count for a list of strings, so the answers here keep that form.
            if (argv[0] == "busctl" && argv[6] == "NameHasOwner") r.output = notificationsOwned ? "b true\n" : "b false\n";
            if (argv[0] == "busctl" && argv[6] == "ListActivatableNames")
                r.output = notificationsActivatable ? "as 2 \"org.freedesktop.Notifications\" \"x\"\n" : "as 0\n";
            if (argv[0] == "systemd-run") r.exitCode = scheduleWorks ? 0 : 1;
            return r;
        };
    }
    // Matches the program name alone, so for systemctl the query of the session and the stopping
    // of timers are counted together.
    int Count(const std::string& program) const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Argv& a) { return a[0] == program; }));
    }
    // Searches from the newest call back. The pointer leads into the calls vector and may dangle
    // as soon as the service runs another program, so read it before the next Schedule or Cancel.
    const Argv* Last(const std::string& program) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if ((*it)[0] == program) return &*it;
        return nullptr;
    }
};

// The body travels in the subtitle field; the first test below expects that field as the last
// argument of notify-send.
engine::NotificationRequest Request(int64_t delay, std::string title, std::string body) {
    engine::NotificationRequest request;
    request.delaySeconds = delay;
    request.title = std::move(title);
    request.subtitle = std::move(body);
    return request;
}

// Compares whole arguments, so "--on-active=15s" is not found in "--on-active=150s", nor when it
// was split in two.
bool Has(const Argv& argv, const std::string& item) { return std::find(argv.begin(), argv.end(), item) != argv.end(); }

TEST(SystemdNotificationService, EachReminderIsATransientUserTimerThatRunsNotifySend) {
    FakeSession session;
    std::vector<std::string> notices;
    SystemdNotificationService service("Velmora", session.Runner(), [&](const std::string& m) { notices.push_back(m); },
                                       "/usr/bin/notify-send");
    // Texts a shell would read as commands are only words here.
    const std::string title = "Gift \"time\"; rm -rf ~ $(id) `id`", body = "--help and 'quotes'";
    const int id = service.Schedule(Request(15, title, body));
    ASSERT_NE(id, 0);
    EXPECT_TRUE(notices.empty());
    // Schedule also queries the session, so the timer's command is picked out by program name and
    // not by its place in the list.
    const Argv* run = session.Last("systemd-run");
    ASSERT_TRUE(run);
    EXPECT_EQ((Argv{(*run)[0], (*run)[1]}), (Argv{"systemd-run", "--user"}));
    EXPECT_TRUE(Has(*run, "--on-active=15s"));
    // The unit name carries the id, which is how Cancel can name the same timer later: id 7 would
    // give velmora-reminder-7 here and velmora-reminder-7.timer in the stop.
    EXPECT_TRUE(Has(*run, "--unit=velmora-reminder-" + std::to_string(id)));
    EXPECT_TRUE(Has(*run, "/usr/bin/notify-send"));
    // Title and body are the last two arguments, whole, after an end of options.
    ASSERT_GE(run->size(), 3u);
    // Without the "--", notify-send would take a body such as "--help and 'quotes'" for an option.
    // The size check above keeps these unsigned subtractions from wrapping.
    EXPECT_EQ((*run)[run->size() - 3], "--");
    EXPECT_EQ((*run)[run->size() - 2], title);
    EXPECT_EQ((*run)[run->size() - 1], body);
    ASSERT_EQ(service.PendingNotifications().size(), 1u);

    service.Cancel(id);
    const Argv* stop = session.Last("systemctl");
    ASSERT_TRUE(stop);
    EXPECT_TRUE(Has(*stop, "stop"));
    EXPECT_TRUE(Has(*stop, "velmora-reminder-" + std::to_string(id) + ".timer"));
    EXPECT_TRUE(service.PendingNotifications().empty());

    service.Schedule(Request(86400, "Come back", ""));
    service.CancelAll();
    // systemctl expands the pattern itself, so timers this service object has no record of are
    // stopped as well.
    EXPECT_TRUE(Has(*session.Last("systemctl"), "velmora-reminder-*.timer")) << "also what an earlier run left";
    EXPECT_TRUE(service.PendingNotifications().empty());
}

TEST(SystemdNotificationService, ADelayUnderASecondWaitsOneAndEachReminderHasItsOwnUnit) {
    FakeSession session;
    SystemdNotificationService service("Velmora", session.Runner(), {}, "/usr/bin/notify-send");
    // A delay of 0 is raised to 1 second, while the 10 below is already long enough.
    const int first = service.Schedule(Request(0, "now", ""));
    EXPECT_TRUE(Has(*session.Last("systemd-run"), "--on-active=1s"));
    const int second = service.Schedule(Request(10, "later", ""));
    EXPECT_NE(first, second);
}

TEST(SystemdNotificationService, WithoutWhatItNeedsItSaysSoOnceAndSchedulesNothing) {
    struct Case {
        const char* what;
        std::string notifySend;
        bool userSystemd, owned, activatable;
        bool available;
    };
    // Each unavailable row takes away one need. The notification name counts as present when it is
    // either owned or activatable, so only the last row, with both false, lacks it.
    const Case cases[] = {
        {"a working session", "/usr/bin/notify-send", true, true, false, true},
        {"a service started on demand", "/usr/bin/notify-send", true, false, true, true},
        {"no notify-send", "", true, true, false, false},
        {"no user systemd", "/usr/bin/notify-send", false, true, false, false},
        {"no notification service", "/usr/bin/notify-send", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Session and service are made anew for each row, because the service remembers what it
        // found out about the session.
        FakeSession session;
        session.userSystemd = c.userSystemd;
        session.notificationsOwned = c.owned;
        session.notificationsActivatable = c.activatable;
        std::vector<std::string> notices;
        SystemdNotificationService service("Velmora", session.Runner(),
                                           [&](const std::string& m) { notices.push_back(m); }, c.notifySend);
        service.CancelAll();  // as at every start
        EXPECT_TRUE(notices.empty()) << "cancelling says nothing";
        // Three reminders, so that a notice or a session query repeated for each one would show in
        // the counts below.
        for (int i = 0; i < 3; ++i) service.Schedule(Request(60, "Gift", ""));
        EXPECT_EQ(service.PendingNotifications().size(), c.available ? 3u : 0u);
        service.CancelAll();
        EXPECT_EQ(service.Available(), c.available);
        EXPECT_EQ(session.Count("systemd-run"), c.available ? 3 : 0);
        // The session is asked once (not at all without notify-send); timers are stopped only where they could run.
        const int asked = c.notifySend.empty() ? 0 : 1;
        // In a working session that makes 1 query and 2 stops, one for each CancelAll, 3 in all.
        // Without user systemd the query alone remains.
        EXPECT_EQ(session.Count("systemctl"), asked + (c.available ? 2 : 0));
        EXPECT_EQ(notices.size(), c.available ? 0u : 1u) << "said once, not at every reminder";
        if (!c.available) {
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_NE(notices[0].find(service.UnavailableReason()), std::string::npos);
        }
    }
}

TEST(SystemdNotificationService, AReminderThatCouldNotBeScheduledGetsNoId) {
    FakeSession session;
    // The session passes its checks and only systemd-run fails, so this is the failure of one
    // reminder and not of the whole service. Schedule answers 0, which is why a real id must not
    // be 0.
    session.scheduleWorks = false;
    SystemdNotificationService service("Velmora", session.Runner(), {}, "/usr/bin/notify-send");
    EXPECT_EQ(service.Schedule(Request(60, "Gift", "")), 0);
    EXPECT_TRUE(service.PendingNotifications().empty());
}

// Real programs run here, without the fake session. echo joins its arguments with single spaces,
// so the two spaces inside "a  b" survive only if it arrived as one argument.
TEST(ProgramRunner, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
    const ProgramResult echo = engine::RunProgram({"echo", "$(id)", "a  b", ";"});
    EXPECT_TRUE(echo.started);
    EXPECT_EQ(echo.exitCode, 0);
    EXPECT_EQ(echo.output, "$(id) a  b ;\n");
    // A program that ran and failed has an exit code; one that could not be found is told apart by
    // started being false.
    const ProgramResult failing = engine::RunProgram({"false"});
    EXPECT_EQ(failing.exitCode, 1);
    EXPECT_FALSE(engine::RunProgram({"velmora-no-such-program"}).started);
    EXPECT_EQ(engine::FindProgramOnPath("sh").front(), '/');
    // Not found gives an empty string, the same value the table above uses for a missing
    // notify-send.
    EXPECT_TRUE(engine::FindProgramOnPath("velmora-no-such-program").empty());
}

}  // namespace
