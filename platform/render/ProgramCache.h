#pragma once
// Linked programs kept in a folder as the driver's own binaries
// (glGetProgramBinary), so that a later launch on the same driver loads
// them instead of compiling. The first compile of a process has the driver
// set up its GLSL compiler, about 7 ms of a software renderer's start even
// when its own cache knows the shader; a binary skips the compiler.
//
// Off until a folder is given (tests and headless runs never write one). A
// binary is looked up by the driver's name and version and the two sources
// (all kept in the file and compared, not only hashed), and checked against
// a checksum of its own before the driver sees it; one that does not fit
// or that the driver refuses (it was updated) is compiled again and stored
// anew. WebGL has no program binaries: the browser build compiles.
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/GlProgram.h"

namespace engine {

class ProgramCache {
public:
    // Where binaries are kept from now on; empty switches the cache off.
    // The folder is made when the first binary is stored.
    static void UseFolder(std::string folder);
    static const std::string& Folder();

    // The program stored for these sources on this driver, linked; nothing
    // when there is none or the driver refuses it.
    static std::optional<GlProgram> Load(std::string_view vertexSource, std::string_view fragmentSource);
    // Keeps a linked program's binary for the next launch (needs the
    // binary-retrievable hint set before it was linked). Quietly does
    // nothing when the driver or the folder cannot.
    static void Store(const GlProgram& program, std::string_view vertexSource, std::string_view fragmentSource);
};

}  // namespace engine
