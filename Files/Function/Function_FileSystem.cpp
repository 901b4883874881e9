// The file-system and process built-ins: existence, deletion, renaming and
// copying of files, directories, searches with wildcards, file-name
// dissection, the command line, the environment and starting programs.
//
// Names that scripts give are mapped into the save area (everything that
// changes a file) or, for reading, the save area first and the bundle
// second (Files/IO/LoadSave.h); a name that maps to nothing is a missing
// file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_File.h"
#include "Files/Function/Function_FileM.h"
#include "Files/Function/Function_Table.h"
#include "Files/IO/LoadSave.h"
#include "Files/Run/Run_Settings.h"
#include "Files/Support/Support_File.h"
#include "Platform/MemoryManager.h"

namespace {

// The state of a file search: the names found and the one returned last.
struct FileFindList {
    // Position in names of the entry returned last; it equals names.size() once the search has run
    // out.
    int32_t index = 0;
    std::vector<std::string> names;
    // True from a file_find_first that found something until file_find_close or the next
    // file_find_first. Running out of names does not clear it.
    bool active = false;
};
// The one search shared by the three file_find built-ins. Starting a new search discards the old
// one, so two searches cannot be nested.
FileFindList FileFind;

// The capacity counts the terminator, so the longest path let through has capacity - 1 characters.
// A longer one becomes an empty string, which the callers must test for before they touch the
// disk. BundlePath follows the same rule.
std::string SavePath(const char* name, int32_t capacity) {
    std::string path = LoadSave_MapToSave(name);
    return path.size() < static_cast<size_t>(capacity) ? path : std::string();
}
std::string BundlePath(const char* name, int32_t capacity) {
    std::string path = LoadSave_MapToBundle(name);
    return path.size() < static_cast<size_t>(capacity) ? path : std::string();
}

// Compares device and inode rather than names, so different spellings of a path, symbolic links
// and hard links to one file all match. When either file cannot be looked up the answer is false,
// which is what a copy to a new name gets.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat first{}, second{};
    if (stat(a.c_str(), &first) != 0 || stat(b.c_str(), &second) != 0) return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Moves a file without replacing one that is already at the new name.
bool MoveWithoutReplacing(const std::string& from, const std::string& to) {
    // The kernel checks the new name and renames in one step, so no other process can create the
    // target in between. An existing target fails with EEXIST and ends at the next line with
    // false.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL comes from a file system that does not know the flag and ENOSYS from a kernel without
    // the call; just these two go on to the link fallback. Other errors are real failures of the
    // move.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without the no-replace form: a hard link fails on an
    // existing name too.
    if (link(from.c_str(), to.c_str()) != 0) return false;
    // The old name goes last, so the content has at least one name throughout. If this step fails,
    // the file stays reachable under both names and the move counts as failed.
    return unlink(from.c_str()) == 0;
}

// Takes a tracked text as the result.
void ResultTaken(ScriptValue* result, char* text) {
    // The text must be read before it is freed below. The caller hands over ownership and must not
    // use the pointer afterwards; a null text gives an empty result.
    Result_Text(result, text ? text : "");
    Memory_Free(text);
}

// Uses the lookup for reading, so a file that exists just in the bundle gives 1 here although
// file_delete and file_rename, which ask for a save file, return 0 for it.
void F_FileExists(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    Result_Real(result, !LoadSave_FindForReading(Arg_Text(args, 0)).empty() ? 1 : 0);
}

void F_FileDelete(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    const char* name = Arg_Text(args, 0);
    bool deleted = false;
    if (LoadSave_SaveFileExists(name)) {
        // Deleting and renaming accept paths up to the long capacity, while copying, directories
        // and searches use LOADSAVE_PATH_CAPACITY.
        std::string path = SavePath(name, LOADSAVE_LONG_PATH_CAPACITY);
        deleted = !path.empty() && unlink(path.c_str()) == 0;
    }
    Result_Real(result, deleted ? 1 : 0);
}

void F_FileRename(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    const char* old_name = Arg_Text(args, 0);
    bool moved = false;
    if (LoadSave_SaveFileExists(old_name)) {
        std::string from = SavePath(old_name, LOADSAVE_LONG_PATH_CAPACITY);
        std::string to = SavePath(Arg_Text(args, 1), LOADSAVE_LONG_PATH_CAPACITY);
        // An existing file at the new name makes the move fail: the result is 0 and both files
        // stay as they were.
        moved = !from.empty() && !to.empty() && MoveWithoutReplacing(from, to);
    }
    Result_Real(result, moved ? 1 : 0);
}

void F_FileCopy(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    // Failure is the preset, so the early returns below need no result of their own. Success is 0
    // here, unlike file_delete and file_rename, where 0 means failure.
    Result_Real(result, -1);
    const char* source_name = Arg_Text(args, 0);
    const char* destination_name = Arg_Text(args, 1);
    // The choice is made by existence, not by path length: a save file whose path is too long
    // gives an empty source and the copy fails, without turning to a bundled file of the same
    // name.
    std::string source = LoadSave_SaveFileExists(source_name) ? SavePath(source_name, LOADSAVE_PATH_CAPACITY)
                                                              : BundlePath(source_name, LOADSAVE_PATH_CAPACITY);
    std::FILE* input = source.empty() || !File_Exists(source.c_str()) ? nullptr : std::fopen(source.c_str(), "rb");
    if (!input) {
        Console_Debug->Output("Unable to open source file %s\n", source_name);
        return;
    }
    std::string destination = SavePath(destination_name, LOADSAVE_PATH_CAPACITY);
    // A copy onto the file itself would empty it before reading it.
    if (!destination.empty() && SameFile(source, destination)) {
        std::fclose(input);
        Result_Real(result, 0);
        return;
    }
    // The save area itself is made when missing; directories inside it are not.
    if (!destination.empty()) File_CreateDirectory(LoadSave_SaveDirectory().c_str());
    // An existing destination is replaced, in contrast to file_rename, which refuses.
    std::FILE* output = destination.empty() ? nullptr : std::fopen(destination.c_str(), "wb");
    if (!output) {
        Console_Debug->Output("Unable to open destination file %s\n", destination_name);
        std::fclose(input);
        return;
    }
    char block[4096];
    bool written = true;
    // Copies in blocks: a file of 10000 bytes passes as 4096, 4096 and 1808 bytes. A read of 0
    // ends the loop at the end of the file and on an error alike, so the two are told apart after
    // it.
    for (size_t got; (got = std::fread(block, 1, sizeof(block), input)) > 0;) {
        if (std::fwrite(block, 1, got, output) != got) {
            written = false;
            break;
        }
    }
    // Must be asked before the stream is closed, because the error flag goes with it.
    bool read_failed = std::ferror(input) != 0;
    std::fclose(input);
    // Closing flushes what is still buffered, so a full disk may first show up here; without this
    // test such a copy would be reported as good.
    if (std::fclose(output) != 0) written = false;
    if (written && !read_failed) Result_Real(result, 0);
    else Console_Debug->Output("Unable to write destination file %s\n", destination_name);
}

void F_DirectoryExists(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    const char* name = Arg_Text(args, 0);
    std::string save = SavePath(name, LOADSAVE_PATH_CAPACITY);
    std::string bundle = BundlePath(name, LOADSAVE_PATH_CAPACITY);
    // A directory in either place is enough. The empty tests keep a path that was too long from
    // being looked up.
    bool exists = (!save.empty() && File_DirectoryExists(save.c_str())) ||
                  (!bundle.empty() && File_DirectoryExists(bundle.c_str()));
    Result_Real(result, exists ? 1 : 0);
}

// The result is left untouched, so a script gets no sign of failure from here and has to ask
// directory_exists.
void F_DirectoryCreate(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    std::string path = SavePath(Arg_Text(args, 0), LOADSAVE_PATH_CAPACITY);
    if (!path.empty()) File_CreateDirectory(path.c_str());
}

// Leaves active alone: file_find_first and file_find_close set it themselves.
void FileFind_ClearList() {
    FileFind.names.clear();
    FileFind.index = 0;
}

// Takes the entries of one place that the attribute asks for.
void File_FindFiles(const std::string& mask, int32_t wanted) {
    for (const FoundFile& file : File_SearchDirectory(mask)) {
        bool directory = (file.attributes & FILE_ATTR_DIRECTORY) != 0;
        // A directory is taken when the wanted value has the directory bit. A file is taken when
        // wanted has no other bits, or when it shares at least one bit within 0x37 with the file.
        // So 0 takes all files and no directories, and FILE_ATTR_DIRECTORY alone takes files and
        // directories.
        bool take = directory ? (wanted & FILE_ATTR_DIRECTORY) != 0
                              : (wanted & ~FILE_ATTR_DIRECTORY) == 0 || (wanted & file.attributes & 0x37) != 0;
        if (!take) continue;
        bool known = false;
        // A name present in both places is listed once, at the position it got from the place
        // searched first. The comparison is exact, so names differing in case are both kept.
        for (const std::string& name : FileFind.names) known = known || name == file.name;
        if (!known) FileFind.names.push_back(file.name);
    }
}

void F_FileFindFirst(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    // The search is closed first and reopened below when a name was found, so after an empty
    // search file_find_next returns "" and file_find_close does nothing.
    FileFind.active = false;
    Result_Text(result, "");
    FileFind_ClearList();
    const char* mask = Arg_Text(args, 0);
    int32_t wanted = Arg_Trunc(args, 1);
    // The save area goes first, which puts its names ahead of those found just in the bundle.
    File_FindFiles(SavePath(mask, LOADSAVE_PATH_CAPACITY), wanted);
    File_FindFiles(BundlePath(mask, LOADSAVE_PATH_CAPACITY), wanted);
    if (FileFind.names.empty()) return;
    FileFind.active = true;
    Result_Text(result, FileFind.names[0].c_str());
}

void F_FileFindNext(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {
    Result_Text(result, "");
    if (!FileFind.active) return;
    // Index 0 was already returned by file_find_first, so the step comes before the read. With two
    // names, the first call moves to 1 and returns names[1]; the second moves to 2 and returns "".
    // Later calls stay at 2, so the index cannot run past the size.
    if (FileFind.index < static_cast<int32_t>(FileFind.names.size())) FileFind.index++;
    if (FileFind.index < static_cast<int32_t>(FileFind.names.size()))
        Result_Text(result, FileFind.names[FileFind.index].c_str());
}

void F_FileFindClose(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {
    if (!FileFind.active) return;
    FileFind_ClearList();
    FileFind.active = false;
}

// Registered with two arguments, the body acts only on exactly one: so a
// script always receives 0.
void F_FileAttributes(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    if (argc != 1 || !Arg_IsString(args, 0)) return;
    std::string path = LoadSave_FindForReading(Arg_Text(args, 0));
    if (!path.empty()) Result_Real(result, File_GetAttributes(path.c_str()));
}

void F_FilenameName(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    ResultTaken(result, File_GetName(Arg_Text(args, 0)));
}
void F_FilenamePath(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    ResultTaken(result, File_GetPath(Arg_Text(args, 0)));
}
void F_FilenameDir(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    char* path = File_GetPath(Arg_Text(args, 0));
    size_t length = path ? std::strlen(path) : 0;
    // Cuts one trailing separator of either kind, so a path "saves/" gives "saves" and "/" gives
    // "". The length test guards the index for an empty or null path.
    if (length > 0 && (path[length - 1] == '\\' || path[length - 1] == '/')) path[length - 1] = '\0';
    ResultTaken(result, path);
}
void F_FilenameDrive(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    ResultTaken(result, File_GetDrive(Arg_Text(args, 0)));
}
void F_FilenameExt(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    ResultTaken(result, File_GetExtension(Arg_Text(args, 0)));
}

void F_FilenameChangeExt(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    Result_Text(result, "");
    // Anything but two strings that hold text gives the empty result set above; the lines below
    // rely on both pointers being non-null.
    if (!Arg_IsString(args, 0) || !Arg_IsString(args, 1) || !args[0].text || !args[1].text) return;
    std::string name = args[0].text;
    std::string extension = args[1].text;
    size_t dot = name.rfind('.');
    // The cut begins at the last dot and includes it, so the new extension brings its own: "a.txt"
    // with ".bak" gives "a.bak".
    std::string changed = dot != std::string::npos ? name.substr(0, dot) + extension : name + "." + extension;
    Result_Text(result, changed.c_str());
}

void F_ExecuteProgram(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    const char* program = Arg_Text(args, 0);
    char* directory = File_GetCurrentDirectory();
    // An empty program name is refused before any start is tried. The directory is ours to free,
    // and that has to wait until the call that uses it is over.
    bool started = *program && File_ExecuteProgram(program, Arg_Text(args, 1), directory, Arg_Flag(args, 2));
    Memory_Free(directory);
    if (!started) Console_Debug->Output("Cannot execute %s\n", program);
    Result_Real(result, started ? 0 : -1);
}

void F_ExecuteShell(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    const char* target = Arg_Text(args, 0);
    char* directory = File_GetCurrentDirectory();
    // Works like execute_program, except that an empty target is passed on and there is no third
    // argument.
    bool started = File_ExecuteShell(target, Arg_Text(args, 1), directory);
    Memory_Free(directory);
    if (!started) Console_Debug->Output("Cannot execute %s\n", target);
    Result_Real(result, started ? 0 : -1);
}

void F_ParameterCount(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {
    // Counts the same split that parameter_string indexes, so its valid indexes run from 0 to this
    // count minus 1.
    Result_Real(result, static_cast<double>(File_SplitCommandLine(Startup_FullCommandLine().c_str()).size()));
}

void F_ParameterString(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    std::vector<std::string> entries = File_SplitCommandLine(Startup_FullCommandLine().c_str());
    int32_t n = Arg_Round(args, 0);
    // A negative index or one past the end gives an empty text instead of an error; the entry is
    // then limited to 1023 bytes.
    std::string entry = n >= 0 && n < static_cast<int32_t>(entries.size()) ? entries[n] : std::string();
    if (entry.size() > 1023) entry.resize(1023);
    Result_Text(result, entry.c_str());
}

void F_EnvironmentGetVariable(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    // An unset variable, an empty one and an argument that is not a string all give "", so a
    // script cannot tell them apart.
    const char* value = Arg_IsString(args, 0) ? std::getenv(Arg_Text(args, 0)) : nullptr;
    Result_Text(result, value ? value : "");
}

}  // namespace

// The number is the argument count each name is registered with; it has to agree with the
// positions the body reads. The registry built-ins are added last, after all of these.
void File_RegisterFileSystemBuiltins() {
    BuiltinFunction_Add("file_exists", F_FileExists, 1);
    BuiltinFunction_Add("file_delete", F_FileDelete, 1);
    BuiltinFunction_Add("file_rename", F_FileRename, 2);
    BuiltinFunction_Add("file_copy", F_FileCopy, 2);
    BuiltinFunction_Add("directory_exists", F_DirectoryExists, 1);
    BuiltinFunction_Add("directory_create", F_DirectoryCreate, 1);
    BuiltinFunction_Add("file_find_first", F_FileFindFirst, 2);
    BuiltinFunction_Add("file_find_next", F_FileFindNext, 0);
    BuiltinFunction_Add("file_find_close", F_FileFindClose, 0);
    BuiltinFunction_Add("file_attributes", F_FileAttributes, 2);
    BuiltinFunction_Add("filename_name", F_FilenameName, 1);
    BuiltinFunction_Add("filename_path", F_FilenamePath, 1);
    BuiltinFunction_Add("filename_dir", F_FilenameDir, 1);
    BuiltinFunction_Add("filename_drive", F_FilenameDrive, 1);
    BuiltinFunction_Add("filename_ext", F_FilenameExt, 1);
    BuiltinFunction_Add("filename_change_ext", F_FilenameChangeExt, 2);
    BuiltinFunction_Add("execute_program", F_ExecuteProgram, 3);
    BuiltinFunction_Add("execute_shell", F_ExecuteShell, 2);
    BuiltinFunction_Add("parameter_count", F_ParameterCount, 0);
    BuiltinFunction_Add("parameter_string", F_ParameterString, 1);
    BuiltinFunction_Add("environment_get_variable", F_EnvironmentGetVariable, 1);
    File_RegisterRegistryBuiltins();
}
