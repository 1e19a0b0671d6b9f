/*
 * Runs a program to completion with its standard output on a pipe that the parent drains and
 * discards. The pipe is opened close-on-exec; the dup2 file action gives the child a copy on
 * descriptor 1 without that flag, so only that copy survives the exec.
 */
#include "WholeProcess.h"

#include <cerrno>
#include <stdexcept>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

namespace {

// posix_spawn does no PATH search, so argv[0] must name the program by path. The char pointers
// borrow from arguments and stay valid only while it does.
pid_t spawnWritingTo(int out, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        throw std::runtime_error("cannot start " + arguments[0]);
    return child;
}

}  // namespace

void runToEnd(const std::vector<std::string>& arguments)
{
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = spawnWritingTo(output[1], arguments);
    ::close(output[1]);
    char buffer[64 * 1024];
    // got starts at 1 to enter the loop; reading stops at end of file or at any error other than
    // EINTR. Draining keeps the child from blocking on a full pipe.
    for (ssize_t got = 1; got > 0 || (got < 0 && errno == EINTR);)
        got = ::read(output[0], buffer, sizeof buffer);
    ::close(output[0]);
    int status = 0;
    // Throws when waitpid fails, when the child was ended by a signal, or when it exited non-zero.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(arguments[0] + " failed");
}

}  // namespace bench
