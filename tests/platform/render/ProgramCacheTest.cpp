// Shader programs kept as the driver's binaries: a later build loads what an
// earlier one stored instead of compiling, the loaded program draws as the
// compiled one did, and a binary that does not fit (damaged, cut short, of
// other sources) is never used but compiled again and stored anew.
#include <GLES3/gl3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/ProgramCache.h"
#include "tests/support/OffscreenWindowSuite.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Needs no vertex buffer: the vertex numbers 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3), one
// triangle large enough to cover the whole window.
const std::string kVertex =
    "#version 300 es\n"
    "void main() {\n"
    "    gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);\n"
    "}\n";
// The colour is a uniform so that a test can ask for a different one on each draw and tell a fresh
// result from an earlier one. The final newline lets a test append a line to make a different
// source.
const std::string kFragment =
    "#version 300 es\n"
    "precision mediump float;\n"
    "uniform vec4 uColor;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = uColor; }\n";

// A folder that does not exist counts as empty instead of making the iterator throw. The order of
// the entries is unspecified, so callers use only the count or a sole entry.
std::vector<fs::path> StoredFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    return files;
}

}  // namespace

// Gives each test an empty cache folder of its own, while the window and its GL context come from
// the suite. Build() goes through the cache and Fill() shows what a program really draws.
class ProgramCacheTest : public OffscreenWindowSuite<> {
protected:
    void SetUp() override {
        ASSERT_NE(window, nullptr);
        // The process id keeps test processes running at the same time out of each other's folder;
        // removing it first clears what an earlier process with the same id may have left.
        folder = fs::temp_directory_path() / ("velmora-programs-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        ProgramCache::UseFolder(folder.string());
    }
    void TearDown() override {
        // The folder is set through a static call and would outlast this fixture, so it is changed
        // before the directory is deleted.
        ProgramCache::UseFolder("");
        fs::remove_all(folder);
    }

    // A failed build is recorded with the compiler's message and yields a default GlProgram, since
    // an ASSERT cannot be used in a function that returns a value.
    GlProgram Build(const std::string& fragment = kFragment) {
        std::string error;
        std::optional<GlProgram> program = GlProgram::Build("test", kVertex, fragment, error);
        EXPECT_TRUE(program) << error;
        return program ? std::move(*program) : GlProgram();
    }

    // The pixel in the middle of the window after the program fills it with colour.
    static std::vector<uint8_t> Fill(const GlProgram& program, float r, float g, float b) {
        GLuint vertexArray = 0;
        glGenVertexArrays(1, &vertexArray);
        // Framebuffer, viewport, blending and depth test are context state that earlier drawing
        // may have changed, so each is set here before the pixel is drawn.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const WindowSize size = window->Size();
        glViewport(0, 0, size.width, size.height);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        program.Use();
        glUniform4f(program.Uniform("uColor"), r, g, b, 1.0f);
        glBindVertexArray(vertexArray);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        std::vector<uint8_t> pixel(4);
        glReadPixels(size.width / 2, size.height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        glBindVertexArray(0);
        glDeleteVertexArrays(1, &vertexArray);
        // GL puts off deleting a program while it is current, so it is released here before its
        // owner can go away.
        glUseProgram(0);
        return pixel;
    }

    fs::path folder;
};

TEST_F(ProgramCacheTest, TheNextBuildLoadsTheStoredProgramAndItDrawsAsTheCompiledOneDid) {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats == 0) GTEST_SKIP() << "this driver keeps no program binaries";
    const GlProgram compiled = Build();
    EXPECT_FALSE(compiled.FromBinary());
    ASSERT_EQ(StoredFiles(folder).size(), 1u);
    const GlProgram loaded = Build();
    EXPECT_TRUE(loaded.FromBinary());
    // The two fills differ in red, green and blue, so the second cannot pass on pixels left by the
    // first.
    EXPECT_EQ(Fill(compiled, 1.0f, 0.0f, 1.0f), (std::vector<uint8_t>{255, 0, 255, 255}));
    EXPECT_EQ(Fill(loaded, 0.0f, 1.0f, 0.0f), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(StoredFiles(folder).size(), 1u);
}

TEST_F(ProgramCacheTest, ABinaryThatDoesNotFitIsCompiledAgainAndStoredAnew) {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats == 0) GTEST_SKIP() << "this driver keeps no program binaries";
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*spoil)(const fs::path& file);
    };
    const Case cases[] = {
        {"its last bytes damaged",
         [](const fs::path& file) {
             // Opening for both reading and writing keeps the contents; output alone would
             // truncate the file. Overwriting the last 64 bytes therefore leaves its length
             // unchanged, so length alone cannot reveal the damage.
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(-64, std::ios::end);
             const std::string junk(64, '\x5a');
             f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
        {"cut short", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }},
        {"emptied", [](const fs::path& file) { fs::resize_file(file, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting each case without the folder forces a real compile, and the cache has to create
        // the folder again to store its file.
        fs::remove_all(folder);
        Build();
        const std::vector<fs::path> stored = StoredFiles(folder);
        ASSERT_EQ(stored.size(), 1u);
        c.spoil(stored[0]);
        const GlProgram again = Build();
        EXPECT_FALSE(again.FromBinary());
        EXPECT_EQ(Fill(again, 0.0f, 0.0f, 1.0f), (std::vector<uint8_t>{0, 0, 255, 255}));
        // A third build loads only if the second one replaced the spoilt file with a usable one.
        EXPECT_TRUE(Build().FromBinary()) << "the compiled program was not stored again";
    }
    // Other sources never load this one's binary.
    const std::string other = kFragment + "// another shader\n";
    // The added comment changes the text but not what the shader does, so a match must depend on
    // the source itself.
    EXPECT_FALSE(Build(other).FromBinary());
    // One file is left from the last case of the loop and one comes from the other source, which
    // is stored beside it and does not replace it.
    EXPECT_EQ(StoredFiles(folder).size(), 2u);
}

TEST_F(ProgramCacheTest, WithoutAFolderNothingIsStoredOrLoaded) {
    ProgramCache::UseFolder("");
    EXPECT_FALSE(Build().FromBinary());
    // The second build is the one that would load a binary had the first stored it.
    EXPECT_FALSE(Build().FromBinary());
    EXPECT_TRUE(StoredFiles(folder).empty());
}
