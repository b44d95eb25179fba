// Runs a command where no new namespace may be made, as in an unprivileged
// container: the system calls that make or enter one are refused, as a
// container engine's default seccomp profile refuses them (clone3, whose
// flags a filter cannot read, as not there, so that the C library falls
// back to clone). What the command starts inherits the refusal.
// Usage: without_namespaces COMMAND [ARGUMENT...]
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>

namespace {

constexpr std::uint32_t NamespaceFlags =
    CLONE_NEWNS | CLONE_NEWCGROUP | CLONE_NEWUTS | CLONE_NEWIPC | CLONE_NEWUSER | CLONE_NEWPID | CLONE_NEWNET;

constexpr sock_filter Statement(std::uint16_t code, std::uint32_t value) { return BPF_STMT(code, value); }
constexpr sock_filter Jump(std::uint16_t code, std::uint32_t value, std::uint8_t ifTrue,
                           std::uint8_t ifFalse) {
    return BPF_JUMP(code, value, ifTrue, ifFalse);
}
constexpr std::uint32_t Refuse(int error) {
    return SECCOMP_RET_ERRNO | (static_cast<std::uint32_t>(error) & SECCOMP_RET_DATA);
}

// The low half of clone's first argument, its flags, on a little-endian
// machine.
constexpr std::uint32_t CloneFlagsOffset = offsetof(seccomp_data, args);

// A jump's two counts are the statements it skips when its test holds and
// when it does not.
constexpr std::array Filter{
    Statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
    Jump(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
    Statement(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
    Statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    Jump(BPF_JMP | BPF_JEQ | BPF_K, SYS_unshare, 4, 0),
    Jump(BPF_JMP | BPF_JEQ | BPF_K, SYS_setns, 3, 0),
    Jump(BPF_JMP | BPF_JEQ | BPF_K, SYS_clone3, 3, 0),
    Jump(BPF_JMP | BPF_JEQ | BPF_K, SYS_clone, 3, 0),
    Statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    Statement(BPF_RET | BPF_K, Refuse(EPERM)),
    Statement(BPF_RET | BPF_K, Refuse(ENOSYS)),
    Statement(BPF_LD | BPF_W | BPF_ABS, CloneFlagsOffset),
    Jump(BPF_JMP | BPF_JSET | BPF_K, NamespaceFlags, 0, 1),
    Statement(BPF_RET | BPF_K, Refuse(EPERM)),
    Statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
};

bool RefuseNamespaces() {
    auto filter = Filter;
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fputs("Usage: without_namespaces COMMAND [ARGUMENT...]\n", stderr);
        return 2;
    }
    if (!RefuseNamespaces()) {
        std::fprintf(stderr, "without_namespaces: no seccomp filter: %s\n", std::strerror(errno));
        return 1;
    }
    const auto command = std::span(argv, static_cast<std::size_t>(argc)).subspan(1);
    execvp(command.front(), command.data());
    std::fprintf(stderr, "without_namespaces: %s: %s\n", command.front(), std::strerror(errno));
    return 127;
}
