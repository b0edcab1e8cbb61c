// Ctrl-C: SIGINT only raises a flag; DOS notices it at its calls and runs the
// INT 23h hook there, on the program's own stack, where the hook may throw.
#include <csignal>
#include <exception>
#include <unistd.h>

#include "dos/host/io.h"

namespace dos {
namespace {

volatile std::sig_atomic_t pending = 0;

// DOS's own INT 23h: the program ends as one killed by Ctrl-C.
void endbybreak() {
    host::hostmodes();
    host::removescratch();
    host::removeprovisional();
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
    _exit(128 + SIGINT);
}

BreakHook hook = endbybreak;

void onintr(int) {
    pending = 1;
}

// Every signal a handler can catch whose default ends the program, SIGINT
// (Ctrl-C) and SIGXFSZ (ignored) aside; the real-time ones are added at start.
constexpr int kFatal[] = {
    SIGHUP,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2,
    SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR,  SIGSYS,
};

// What each signal did before the shell caught it: the host's default, or
// a sanitizer's report, which the signal gets back after the clean-up.
struct sigaction previous[NSIG];

volatile std::sig_atomic_t childruns = 0;
volatile std::sig_atomic_t engine = 0; // DOSBox's pid while it runs

// Whether the clean-up handlers are in since the last start: only once
// there is something to clean up (see guardfatal).
bool guarded = false;

// A fatal signal ends the shell without a chance to run terminate(): clean
// up what would outlive it, then let the signal take its first course, so
// the sender sees the shell die of it.
void onfatal(int sig) {
    // The terminal's quit key reaches the child and the shell alike; it is
    // the child's, as Ctrl-C is.
    if (sig == SIGQUIT && childruns)
        return;
    if (engine > 0)
        ::kill(engine, SIGKILL);
    host::hostmodes();
    host::removescratch();
    host::removeprovisional();
    sigaction(sig, &previous[sig], nullptr);
    std::raise(sig); // delivered when the handler returns (or the fault repeats)
}

// A stack that ran out leaves no room for the clean-up, which therefore
// runs on a stack of its own, unless the program has one already (a
// sanitizer's).
constexpr std::size_t kSignalStack = 64 * 1024;

void signalstack() {
    alignas(16) static char area[kSignalStack];
    stack_t old{};
    if (sigaltstack(nullptr, &old) != 0 || !(old.ss_flags & SS_DISABLE))
        return;
    stack_t ss{};
    ss.ss_sp = area;
    ss.ss_size = sizeof area;
    sigaltstack(&ss, nullptr);
}

// A signal ignored when the shell started (a background job) stays ignored,
// so the programs it runs inherit that too; any other gets the handler.
// One call for each: the old action comes back with the new one, and an
// ignored one is put back while guardfatal blocks every signal, so none
// reaches the handler meanwhile (a pending one goes when it is ignored).
void install(int sig, void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_ONSTACK; // no SA_RESTART: a blocked read must come back
    struct sigaction old {};
    sigaction(sig, &sa, &old);
    if (old.sa_handler == SIG_IGN)
        sigaction(sig, &old, nullptr);
    else if (old.sa_handler != handler) // a second start finds its own handler
        previous[sig] = old;
}

// Whether the signal is ignored now (before startbreak changes it).
bool ignoredatstart(int sig) {
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    return old.sa_handler == SIG_IGN;
}

// The signals the shell ignores for itself; its programs get them back at
// their default.
sigset_t ignoredbyshell;

} // namespace

namespace host {

void startbreak() {
    pending = 0;
    sigemptyset(&ignoredbyshell);
    guarded = false;
    if (!ignoredatstart(SIGINT))
        install(SIGINT, onintr);
    // Past a file-size limit a write then comes back short, which DOS
    // reports as a full disk, instead of the host ending the shell.
    // What the host gave is read once: a second start finds it ignored.
    static const bool hostignores = ignoredatstart(SIGXFSZ);
    if (!hostignores) {
        std::signal(SIGXFSZ, SIG_IGN);
        sigaddset(&ignoredbyshell, SIGXFSZ);
    }
}

const sigset_t& childdefaults() {
    return ignoredbyshell;
}

void guardfatal() {
    if (guarded)
        return;
    guarded = true;
    signalstack();
    sigset_t all, before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);
    for (int sig : kFatal)
        install(sig, onfatal);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
        install(sig, onfatal);
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

void childrunning(bool running) {
    if (running)
        guardfatal(); // the quit key must find the shell guarded
    childruns = running;
}

void clearbreak() {
    pending = 0;
}
void notebreak() {
    pending = 1;
}
void engineruns(pid_t pid) {
    if (pid > 0)
        guardfatal(); // the signal must find the shell guarded
    engine = pid;
}
bool takebreak() {
    bool was = pending;
    pending = 0;
    return was;
}

} // namespace host

void setbreakhook(BreakHook h) {
    hook = h ? h : endbybreak;
}
BreakHook getbreakhook() {
    return hook;
}

void breakcheck() {
    // A hook may leave by throwing, which must not happen while another
    // exception unwinds; the Ctrl-C then waits for the next call.
    if (!pending || std::uncaught_exceptions() > 0)
        return;
    pending = 0;
    hook();
}

} // namespace dos
