/*
** The command line of wordmill: the usage check, dispatch on the second
** character of the option alone, the refusal of over-long operands, and
** the flush of every result line while a search is still running, and
** the same bytes when the lines go to a file in blocks.
*/
#include "wordmill_run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char USAGE[] =
    "Usage : wordmill -a <str> [<no words>] | -l [<mask>] | -s <str> [<mask>]\n";

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override { dir.writeMain("ab\nba\nbat\ntab\n"); }
    WordDir dir;
};

TEST_F(CommandLine, TooFewArgumentsGiveUsageOnStandardErrorOnly)
{
    for (const auto &args : std::vector<std::vector<std::string>>{{}, {"-l"}, {"-a"}, {""}}) {
        RunResult r = dir.run(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, USAGE);
    }
}

/* Opening a FIFO for reading blocks until a writer comes, and none does:
** a run that touched the word files would hang until the bound kills it. */
TEST(CommandLineUsage, UsageReadsNoWordFile)
{
    WordDir dir;
    ASSERT_EQ(mkfifo((dir.path() + "/.dictionary/DICTIONARY").c_str(), 0600), 0);
    RunResult r = dir.runAs("wordmill", {"-l"}, 10000);
    unlink((dir.path() + "/.dictionary/DICTIONARY").c_str());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, USAGE);
}

TEST_F(CommandLine, UsageNamesTheProgramAsStarted)
{
    RunResult r = dir.runAs("./odd name", {"-s"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Usage : ./odd name -a <str> [<no words>] | "
                     "-l [<mask>] | -s <str> [<mask>]\n");
}

struct Dispatch {
    std::vector<std::string> args;
    const char *out;
};

TEST_F(CommandLine, OptionIsChosenByItsSecondCharacterAlone)
{
    const Dispatch cases[] = {
        {{"-l", "b*"}, "ba\nbat\n"},
        {{"-list", "b*"}, "ba\nbat\n"},  /* letters after the l are not read */
        {{"xl", "b*"}, "ba\nbat\n"},     /* nor is the first character */
        {{"-l", "b*", "tab"}, "ba\nbat\n"}, /* a second operand is ignored */
        {{"-a", "tab"}, "0    bat \n0    tab \n"},
        {{"-a", "tab", "1", "extra"}, "0    bat \n0    tab \n"},
        {{"/s", "tba"}, "ab\nba\nbat\ntab\n"},
        {{"-s", "tba", "+a+"}, "bat\ntab\n"},
        {{"-x", "b*"}, ""},
        {{"-L", "b*"}, ""}, /* case matters */
        {{"-", "b*"}, ""},  /* too short: no search */
        {{"l", "b*"}, ""},
        {{"", "b*"}, ""},
    };
    for (const Dispatch &c : cases) {
        RunResult r = dir.run(c.args);
        EXPECT_EQ(r.out, c.out) << c.args[0];
        EXPECT_EQ(r.err, "") << c.args[0];
        EXPECT_EQ(r.status, 0) << c.args[0];
    }
}

TEST_F(CommandLine, OperandsOfUpTo119CharactersAreAccepted)
{
    RunResult r = dir.run({"-l", std::string(119, '*')});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "ab\nba\nbat\ntab\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(CommandLine, LongerOperandsAreRefusedWithOneMessage)
{
    const std::string longText(120, 'a');
    const std::vector<std::vector<std::string>> cases = {
        {"-l", longText},
        {"-s", "tab", longText},
        {"-a", "tab", longText},
        {"-a", longText + "b", "2"},
        {"-x", longText},
    };
    for (const auto &args : cases) {
        RunResult r = dir.run(args);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_EQ(r.out, "") << args[0];
        EXPECT_EQ(r.err, "wordmill: an operand is longer than 119 characters\n");
    }
}

TEST(CommandLineFiles, MissingWordFilesFindNothingWithoutComplaint)
{
    WordDir dir;
    for (const char *option : {"-l", "-s", "-a", "-z"}) {
        RunResult r = dir.run({option, "ab"});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
    }
}

/* The nice value of a running process, from /proc. */
int niceOf(int pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 19 && fields >> field; i++) {
    }
    return std::stoi(field); /* field 19 */
}

/* A search that finds its first line at once and then runs for hours
** without another: the line can only reach the pipe before the run ends if
** it was flushed as soon as it was printed. The run meanwhile sits at the
** lowest priority. */
TEST(CommandLineFlush, EachLineReachesThePipeWhileTheSearchRuns)
{
    WordDir dir;
    std::string words = "abcdefghijklmnopqrstuvwxyz\n";
    for (char x = 'b'; x <= 'z'; x++)
        for (char y = (char)(x + 1); y <= 'z'; y++)
            words += std::string{x, y, '\n'};
    dir.writeMain(words);

    int pid = 0;
    int fd = startWordmill(dir.path(), {"-a", "abcdefghijklmnopqrstuvwxyz"}, &pid);
    std::string got;
    pollfd p = {fd, POLLIN, 0};
    for (int tries = 0; tries < 300 && got.find('\n') == std::string::npos; tries++) {
        if (poll(&p, 1, 100) <= 0)
            continue;
        char buf[4096];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        got.append(buf, (size_t)n);
    }
    int raw = 0;
    bool stillRunning = waitpid(pid, &raw, WNOHANG) == 0;
    int nice = stillRunning ? niceOf(pid) : -100;
    kill(pid, SIGKILL);
    waitpid(pid, &raw, 0);
    close(fd);

    EXPECT_EQ(got, "0    abcdefghijklmnopqrstuvwxyz \n");
    EXPECT_TRUE(stillRunning);
    EXPECT_EQ(nice, 19);
}

/* Runs wordmill in dir with its standard output on a regular file, where
** lines leave in blocks rather than one write each, and returns the file. */
std::string outputIntoFile(const WordDir &dir, const std::vector<std::string> &args)
{
    std::string path = dir.path() + "/out";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return "cannot write " + path;
    pid_t pid = spawnWordmill(dir.path(), args, fd, STDERR_FILENO);
    close(fd);
    int raw = 0;
    waitpid(pid, &raw, 0);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(CommandLineFlush, AFileGetsTheSameBytesAsThePipe)
{
    WordDir dir;
    std::string words;
    for (int i = 0; i < 3000; i++)
        words += std::string{char('a' + i % 26), char('a' + i / 26 % 26), char('a' + i % 7)} + "\n";
    dir.writeMain(words + "Seat 2\neats\nteas\na\nset\n");
    const std::vector<std::vector<std::string>> cases = {
        {"-l", ""}, {"-l", "+*"}, {"-s", "seatbcd"}, {"-a", "seatab", "3"}, {"-l", "1"}};
    for (const auto &args : cases) {
        std::string piped = dir.run(args).out;
        EXPECT_FALSE(piped.empty()) << args[0] << " " << args[1];
        EXPECT_EQ(outputIntoFile(dir, args), piped) << args[0] << " " << args[1];
    }
}

} // namespace
