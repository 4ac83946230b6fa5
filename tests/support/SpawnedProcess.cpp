/*
 * Starts a program with posix_spawnp and tracks it by its pid, with its standard input read from
 * /dev/null and its standard output and error appended to one file. waitForExit polls the child
 * without blocking and keeps the exit code once the child is reaped, so later calls to
 * waitForExit, kill and stop treat it as ended. stop goes from SIGTERM to SIGKILL, and the
 * destructor calls it, so a child that still runs is signalled and waited for before the object
 * goes.
 */
#include "support/SpawnedProcess.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
    // The array ends in a null pointer and points into the given strings, so those strings must
    // outlive it and must not change size while it is in use.
    std::vector<char*> pointersTo (std::vector<std::string>& strings)
    {
        std::vector<char*> pointers;

        for (auto& s : strings)
            pointers.push_back (s.data());

        pointers.push_back (nullptr);
        return pointers;
    }

    std::vector<std::string> copyOf (const juce::StringArray& strings)
    {
        std::vector<std::string> copies;

        for (const auto& s : strings)
            copies.emplace_back (s.toStdString());

        return copies;
    }
}

SpawnedProcess::SpawnedProcess (const juce::StringArray& arguments, const juce::StringArray& environment,
                                const juce::File& outputFile)
{
    // These copies live until the constructor ends, after posix_spawnp returns, and argv and envp
    // point into them.
    auto argumentStrings = copyOf (arguments);
    auto environmentStrings = copyOf (environment);
    const auto argv = pointersTo (argumentStrings);
    const auto envp = pointersTo (environmentStrings);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    // The child runs these actions in order: stdin comes from /dev/null, stdout is opened for
    // appending (created with mode 0644 if absent), then stderr becomes a copy of stdout, so both
    // write to the same open file.
    posix_spawn_file_actions_addopen (&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, outputFile.getFullPathName().toRawUTF8(),
                                      O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2 (&actions, STDOUT_FILENO, STDERR_FILENO);

    // A failed spawn leaves pid at -1, which makes wasStarted false and makes waitForExit, kill
    // and stop do nothing.
    if (posix_spawnp (&pid, argv.front(), &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;

    posix_spawn_file_actions_destroy (&actions);
}

SpawnedProcess::~SpawnedProcess()
{
    stop();
}

std::optional<int> SpawnedProcess::waitForExit (int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (pid > 0 && ! exitCode.has_value())
    {
        int status = 0;

        // WNOHANG returns at once. A signal death is reported as 128 plus the signal number, e.g.
        // SIGKILL (9) gives 137. With a timeout of 0 the loop checks once and then gives up.
        if (::waitpid (pid, &status, WNOHANG) == pid)
            exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
        else if (juce::Time::getMillisecondCounter() >= end)
            break;
        else
            juce::Thread::sleep (20);
    }

    return exitCode;
}

void SpawnedProcess::kill()
{
    if (pid > 0 && ! exitCode.has_value())
    {
        ::kill (pid, SIGKILL);
        // Waits up to ten seconds for the killed child to be reaped, so its exit code is recorded.
        waitForExit (10000);
    }
}

void SpawnedProcess::stop()
{
    if (pid > 0 && ! exitCode.has_value())
    {
        ::kill (pid, SIGTERM);

        // The child gets three seconds to end on SIGTERM before kill sends SIGKILL.
        if (! waitForExit (3000).has_value())
            kill();
    }
}
