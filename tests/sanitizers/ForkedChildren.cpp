// Linked into the test programs of the thread-sanitizer build only.
//
// QProcess starts children with clone(CLONE_VM | CLONE_VFORK): until it execs, the child runs
// in the parent's memory on the parent thread's sanitizer state, and the interceptors it calls
// there (close, dup2, sigaction, ...) change that state under the parent's feet. Afterwards the
// sanitizer no longer sees some of the parent's locks, and reports races on data that every
// thread only touches under one mutex. The sanitizer of this compiler does not intercept
// clone, so this program defines it: a child that would share the parent's memory is started
// with fork() instead, which the sanitizer follows, and every other clone goes to the C
// library. The executable's definition wins over the C library's for Qt as well.

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <dlfcn.h>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#ifndef CLONE_PIDFD
#define CLONE_PIDFD 0x00001000
#endif

namespace {

using CloneFunction = int (*)(int (*)(void*), void*, int, void*, ...);

CloneFunction nextClone() {
    static const auto next = reinterpret_cast<CloneFunction>(dlsym(RTLD_NEXT, "clone"));
    return next;
}

} // namespace

extern "C" int clone(int (*fn)(void*), void* stack, int flags, void* arg, ...) {
    va_list rest;
    va_start(rest, arg);
    pid_t* parentTid = va_arg(rest, pid_t*);
    void* tls = va_arg(rest, void*);
    pid_t* childTid = va_arg(rest, pid_t*);
    va_end(rest);

    const int sharedChild = CLONE_VM | CLONE_VFORK;
    const int understood = sharedChild | CLONE_PIDFD | 0xff; // the low byte is the exit signal
    if ((flags & sharedChild) != sharedChild || (flags & ~understood) != 0 || (flags & 0xff) != SIGCHLD)
        return nextClone()(fn, stack, flags, arg, parentTid, tls, childTid);

    int pidfd = -1;
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) _exit(fn(arg));
    if (flags & CLONE_PIDFD) {
        pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
        if (pidfd < 0) {
            const int error = errno;
            kill(pid, SIGKILL);
            errno = error;
            return -1;
        }
        *parentTid = pidfd;
    }
    return pid;
}
