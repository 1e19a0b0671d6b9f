/*
 * Starts the built command-line program as a child process with posix_spawn and collects its
 * standard output, standard error and exit status. runCli builds the argument and environment
 * vectors and points the child's descriptors 1 and 2 at the write ends of two pipes. It then
 * closes its own write ends, reads both pipes to end of file in drain, and only then calls
 * waitpid. Pipe owns its descriptors and closes whatever is still open when it leaves scope,
 * including when a throw ends runCli early.
 */
#include "CliProcess.h"

#include <cstring>
#include <stdexcept>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Owns one pipe's two descriptors; a closed end is set to -1, so neither closeWrite nor the
// destructor closes it twice.
class Pipe {
public:
    Pipe()
    {
        if (pipe(ends) != 0)
            throw std::runtime_error("pipe failed");
    }
    ~Pipe()
    {
        closeWrite();
        if (ends[0] >= 0)
            close(ends[0]);
    }
    int readEnd() const { return ends[0]; }
    int writeEnd() const { return ends[1]; }
    void closeWrite()
    {
        if (ends[1] >= 0)
            close(ends[1]);
        ends[1] = -1;
    }

private:
    int ends[2];
};

// Copies the parent's environment without any LC_ALL entry and appends LC_ALL=C.UTF-8, so the
// child sees exactly one LC_ALL; a caller's LC_ALL=POSIX, for example, becomes C.UTF-8 in the
// child.
std::vector<std::string> childEnvironment()
{
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "LC_ALL=", 7) != 0)
            env.emplace_back(*entry);
    env.emplace_back("LC_ALL=C.UTF-8");
    return env;
}

// The returned pointers point into `strings`, so that vector must outlive them and stay unchanged
// while they are used; the trailing nullptr ends the list, as argv and envp require.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (std::string& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// Reads both pipes until the child has closed them, so that neither fills up.
void drain(Pipe& out, Pipe& err, CliResult& result)
{
    pollfd fds[2] = {{out.readEnd(), POLLIN, 0}, {err.readEnd(), POLLIN, 0}};
    std::string* targets[2] = {&result.out, &result.err};
    // Counts pipes not yet at end of file; poll skips entries whose fd is negative, which is how a
    // finished pipe drops out of the loop.
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0)
            throw std::runtime_error("poll failed");
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0)
                targets[i]->append(buffer, size_t(got));
            else {
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

}  // namespace

CliResult runCli(const std::vector<std::string>& args, const std::filesystem::path& workingDirectory)
{
    std::vector<std::string> argv = {TARNWICK_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = childEnvironment();
    Pipe out, err;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out.writeEnd(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.writeEnd(), STDERR_FILENO);
    // The file actions run in order: after the two dup2 steps these closes leave only descriptors
    // 1 and 2 open on the pipes in the child, so end of file arrives once the child exits.
    for (const int fd : {out.readEnd(), out.writeEnd(), err.readEnd(), err.writeEnd()})
        posix_spawn_file_actions_addclose(&actions, fd);
    posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    pid_t child;
    // The vectors returned by pointers are temporaries that live until the end of this full
    // expression, which covers the whole posix_spawn call.
    const int spawned = posix_spawn(&child, TARNWICK_CLI_PATH, &actions, nullptr, pointers(argv).data(),
                                    pointers(env).data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("posix_spawn failed");

    // Without these closes the parent keeps a write end open, the pipes never reach end of file
    // and drain blocks forever.
    out.closeWrite();
    err.closeWrite();
    CliResult result;
    drain(out, err, result);
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal reports -1, the same value as CliResult's default.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
