#include "support/SpawnedProcess.h"
#include "support/TemporaryFolder.h"
#include "support/XClientConnection.h"
#include "support/XvfbServer.h"
#include <gtest/gtest.h>
#include <juce_data_structures/juce_data_structures.h>

#include <sys/stat.h>
#include <unistd.h>

// The built editor started as a process of its own, as the unprivileged user nobody, on an X
// server of the test's own, with its home and settings folders in a temporary folder: it never
// reaches a real settings file, and it cannot write the all-users file, so it falls back on the
// per-user one.

namespace
{
    constexpr int startTimeoutMs = 30000;
    constexpr int quitTimeoutMs = 15000;

    constexpr long motifMove = 4, motifMinimise = 8, motifClose = 32;

    const juce::String windowTitle ("SorvikLumetra/SorvikLumetraSide Vexa V1.14");

    bool waitUntil (const std::function<bool()>& done, int timeoutMs = 10000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (! done() && juce::Time::getMillisecondCounter() < end)
            juce::Thread::sleep (20);

        return done();
    }

    juce::File createOpenFolder (const juce::File& folder)
    {
        folder.createDirectory();
        ::chmod (folder.getFullPathName().toRawUTF8(), 0777);
        return folder;
    }

    // Whether a file exists and when it last changed.
    std::pair<bool, juce::Time> stateOf (const juce::File& file)
    {
        return { file.exists(), file.getLastModificationTime() };
    }

    class EditorProcessTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (::geteuid() != 0)
                GTEST_SKIP() << "The editor runs here as the user nobody through setpriv, which needs root.";

            createOpenFolder (folder);
            home = createOpenFolder (folder.getChildFile ("home"));
            configHome = createOpenFolder (folder.getChildFile ("config"));

            // The build tree may lie in a folder that only root may enter: nobody starts a link
            // to the editor, or a copy of it, in the open folder.
            ASSERT_TRUE (::link (LUMETRA_EDITOR_PATH, editorFile.getFullPathName().toRawUTF8()) == 0
                          || juce::File (LUMETRA_EDITOR_PATH).copyFileTo (editorFile));
            ::chmod (editorFile.getFullPathName().toRawUTF8(), 0755);

            server = std::make_unique<XvfbServer> (folder.getChildFile ("xvfb.log"));
            ASSERT_TRUE (server->getDisplayName().isNotEmpty()) << folder.getChildFile ("xvfb.log").loadFileAsString();

            x = std::make_unique<XClientConnection> (server->getDisplayName());
            ASSERT_TRUE (x->isOpen());

            // A window manager's atoms: JUCE only sets the hints and protocols whose atoms exist.
            x->createAtoms ({ "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "_MOTIF_WM_HINTS" });
        }

        std::unique_ptr<SpawnedProcess> startEditor() const
        {
            juce::StringArray environment { "DISPLAY=" + server->getDisplayName(),
                                            "HOME=" + home.getFullPathName(),
                                            "XDG_CONFIG_HOME=" + configHome.getFullPathName(),
                                            "PATH=/usr/bin:/bin" };

            // A sanitizer build of the editor reports as the tests' own run is told to.
            for (const auto* name : { "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS" })
                if (const auto value = juce::SystemStats::getEnvironmentVariable (name, {}); value.isNotEmpty())
                    environment.add (juce::String (name) + "=" + value);

            auto editor = std::make_unique<SpawnedProcess> (
                juce::StringArray { "setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--", editorFile.getFullPathName() },
                environment, folder.getChildFile ("editor.log"));

            EXPECT_TRUE (editor->wasStarted());
            return editor;
        }

        XClientConnection::WindowId waitForWindowOf (const SpawnedProcess& editor) const
        {
            return x->waitForWindowOf (editor.getPid(), startTimeoutMs);
        }

        juce::String editorOutput() const
        {
            return "Editor output:\n" + folder.getChildFile ("editor.log").loadFileAsString();
        }

        juce::File userSettingsFile() const
        {
            return configHome.getChildFile ("Brenmark/SorvikTarsel/SorvikTarsel.conf");
        }

        TemporaryFolder temporaryFolder;
        const juce::File folder { temporaryFolder.getFolder() };
        const juce::File editorFile { folder.getChildFile ("SorvikLumetraEditor") };
        juce::File home, configHome;
        std::unique_ptr<XvfbServer> server;
        std::unique_ptr<XClientConnection> x;
    };
}

TEST_F (EditorProcessTest, ShowsOneCentredWindowWithNameAndVersionAtTheEditorsSizeWithMinimiseAndCloseOnly)
{
    const auto editor = startEditor();
    const auto window = waitForWindowOf (*editor);
    ASSERT_NE (window, 0u) << editorOutput();

    const juce::Rectangle<int> centred ((1280 - 1010) / 2, (1024 - 670) / 2, 1010, 670);

    EXPECT_EQ (x->getName (window), windowTitle);
    EXPECT_TRUE (waitUntil ([&] { return x->getBounds (window) == centred; })) << x->getBounds (window).toString();
    EXPECT_EQ (x->getMotifFunctions (window), std::optional<long> (motifMove | motifMinimise | motifClose));

    // The window takes the editor's size: a click on the product picture shows the extender. A
    // click that reaches the window before the editor takes input is lost, so it is repeated,
    // after a wait long enough that a slow first click is not undone by the next.
    const auto showsExtender = [&] { return x->getBounds (window).getWidth() == 760; };

    for (int attempt = 0; attempt < 3 && ! showsExtender(); ++attempt)
    {
        x->click (centred.getPosition() + juce::Point<int> (300, 40));
        waitUntil (showsExtender, 8000);
    }

    EXPECT_TRUE (showsExtender());
    EXPECT_EQ (x->getBounds (window).getHeight(), 670);
}

TEST_F (EditorProcessTest, ASecondLaunchHandsOverAndEndsWithoutAWindowAndTheFirstComesToTheFront)
{
    const auto first = startEditor();
    const auto window = waitForWindowOf (*first);
    ASSERT_NE (window, 0u) << editorOutput();

    x->watchTopLevelWindows();
    const auto otherWindow = x->createFocusedWindow();
    ASSERT_EQ (x->getFocusedWindow(), otherWindow);
    x->takeMappedWindows();

    const auto second = startEditor();
    EXPECT_EQ (second->waitForExit (startTimeoutMs), std::optional<int> (0)) << editorOutput();

    EXPECT_TRUE (waitUntil ([&] { return x->getFocusedWindow() == window; }));

    juce::Array<XClientConnection::WindowId> activationRequests;
    EXPECT_TRUE (waitUntil ([&] { activationRequests.addArray (x->takeActivationRequests()); return ! activationRequests.isEmpty(); }));
    // A slow first instance may still send its own start-up request (JUCE brings a top-level
    // window to the front when it shows it), so only the window each request names counts.
    for (const auto requested : activationRequests)
        EXPECT_EQ (requested, window);

    EXPECT_TRUE (x->takeMappedWindows().isEmpty()) << "the second launch showed a window";
    EXPECT_FALSE (first->waitForExit (0).has_value()) << "the first instance ended";
    EXPECT_FALSE (userSettingsFile().exists()) << "the refused launch wrote settings";
}

TEST_F (EditorProcessTest, ACrashedInstanceDoesNotKeepTheNextLaunchOut)
{
    const auto crashed = startEditor();
    ASSERT_NE (waitForWindowOf (*crashed), 0u) << editorOutput();
    crashed->kill();

    const auto next = startEditor();
    EXPECT_NE (waitForWindowOf (*next), 0u) << editorOutput();
}

//==============================================================================
enum class QuitRequest { closeButton, escapeKey };

class EditorQuitTest : public EditorProcessTest,
                       public ::testing::WithParamInterface<QuitRequest>
{
protected:
    // A request that reaches a window the server has only just mapped can be lost (focus cannot
    // go to a window that is not viewable yet), so the request is repeated until the editor ends.
    std::optional<int> askToQuit (SpawnedProcess& editor, XClientConnection::WindowId window) const
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) quitTimeoutMs;
        std::optional<int> exitCode;

        while (! exitCode.has_value() && juce::Time::getMillisecondCounter() < end)
        {
            if (GetParam() == QuitRequest::escapeKey)
            {
                x->setFocus (window);
                x->pressAndReleaseEscape();
            }
            else
            {
                x->requestClose (window);
            }

            exitCode = editor.waitForExit (500);
        }

        return exitCode;
    }
};

TEST_P (EditorQuitTest, QuitsAtOnceAndWritesTheModesIntoThePerUserSettingsFile)
{
    const juce::File allUsersFile ("/var/lib/Brenmark/SorvikTarsel/SorvikTarsel.conf");
    const auto allUsersFileBefore = stateOf (allUsersFile);

    const auto editor = startEditor();
    const auto window = waitForWindowOf (*editor);
    ASSERT_NE (window, 0u) << editorOutput();

    EXPECT_EQ (askToQuit (*editor, window), std::optional<int> (0)) << editorOutput();

    ASSERT_TRUE (userSettingsFile().existsAsFile()) << editorOutput();
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
    const juce::PropertiesFile settings (userSettingsFile(), options);
    const auto modes = settings.getXmlValue ("modes");
    ASSERT_NE (modes, nullptr);
    EXPECT_TRUE (modes->hasTagName ("modes"));
    EXPECT_EQ (modes->getStringAttribute ("current"), "mackie");

    juce::StringArray modeKeys;

    for (const auto* mapping : modes->getChildIterator())
        modeKeys.add (mapping->getStringAttribute ("mode"));

    EXPECT_EQ (modeKeys, juce::StringArray ({ "mackie", "logic", "pro-tools", "user-defined" }));

    EXPECT_EQ (stateOf (allUsersFile), allUsersFileBefore);
    EXPECT_FALSE (home.getChildFile (".config").exists());
}

INSTANTIATE_TEST_SUITE_P (ByCloseButtonAndEscape, EditorQuitTest,
                          ::testing::Values (QuitRequest::closeButton, QuitRequest::escapeKey),
                          [] (const auto& paramInfo) { return paramInfo.param == QuitRequest::escapeKey ? "EscapeKey" : "CloseButton"; });
