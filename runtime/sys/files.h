// Files, folders, programs and the workstation environment.
//
// Paths may be written the program's way ("pics\open.bmp"): every function here takes them through
// portablePath(), and an existing file is found whatever the case of its extension ("OPEN.BMP" and
// "open.bmp" differ in their name, "open.BMP" and "open.bmp" only in the extension). Relative paths are
// relative to the current directory, which is the program directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sys/datetime.h"

namespace rt {

// --- paths ----------------------------------------------------------------------------------------------------

// Backslashes become slashes and repeated separators collapse; nothing else changes (names keep their case).
std::string portablePath(std::string_view path);
// The existing file or folder at path: the exact name, else the one whose name differs only in the case
// of its extension. nullopt when none.
std::optional<std::string> findFile(std::string_view path);
// As findFile, but the whole last name may differ in case (for files the program names in varying case,
// such as "WIN.INI" and "win.ini").
std::optional<std::string> findFileNoCase(std::string_view path);
// portablePath(path), replaced by the file findFile finds when there is one.
std::string resolvePath(std::string_view path);
// The folder part of a path ("" for a bare name) and the last name.
std::string directoryOf(std::string_view path);
std::string fileNameOf(std::string_view path);

// --- whole files ----------------------------------------------------------------------------------------------

std::optional<std::string> readWholeFile(const std::string& path);
// Writes data to path atomically: a temporary file in the same folder, flushed to disk, renamed over path,
// and the folder flushed. On failure nothing at path changes, the temporary file is removed and error
// (when given) receives the reason.
bool writeFileAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);

// A name for a temporary file beside `path` (same folder, so a rename puts it in place): "." + the name +
// `tag`, the name shortened so the whole stays within the file system's limit of a name's length, less
// `reserve` bytes for what is added to the name later (a database file's "-journal").
std::string temporaryNameBeside(const std::string& path, std::string_view tag, std::size_t reserve = 0);

// A new file at `path`, readable and writable by its owner only, locked (flock) for as long as the returned
// handle stays open: removeAbandonedFiles leaves it alone meanwhile. -1 (errno set) when it exists or
// cannot be made. A database built in it keeps the handle open until SQLite has closed the file, since
// closing a handle of the process drops SQLite's locks on the file.
int createLockedFile(const std::string& path);
// Removes the files in `dir` whose names start with `prefix` and end with `suffix` that no live run holds
// locked (a run killed while it wrote them left them behind), with their -journal, -wal and -shm, and such
// logs whose file is gone.
void removeAbandonedFiles(const std::string& dir, std::string_view prefix, std::string_view suffix = {});

// --- the database's own files -----------------------------------------------------------------------------------

// The open connections' database files. A connection registers its file while it is open; a path the user
// picks is then told apart from the database, its -wal, -shm and -journal as the same file, not by the text
// of its name: an existing file by device and inode (a hard link, a symbolic link, another spelling of the
// path are the database all the same), a name not yet there by its folder's canonical path and its name.
// Reading such a file through a handle of its own would drop this process's locks on the database (they are
// held per process), writing it would destroy the database: every dialog and function that reads or writes
// a path the user chose asks isDatabaseFile first and opens nothing when it answers true.
void addDatabaseFile(const std::string& path);
void removeDatabaseFile(const std::string& path);
bool isDatabaseFile(std::string_view path);
// The message that refuses such a path (the path named).
std::string databaseFileRefusal(std::string_view path);

// --- paths a person names ---------------------------------------------------------------------------------------
//
// A path typed or picked by a person is checked here, before anything is opened, by every function that reads
// or writes one (file dialogs, exports, prints to file, backup and restore, picture loading). The texts say
// what is wrong and what to do, in the program's language.

// The program's own files: the settings (*.ini) and the key store (registry.dat and its lock) of the
// program directory (the current directory) and of every open database's folder, the pictures under their
// "pics" folder, and the program itself. Told by what the path names once links are followed; an existing
// settings file also by device and inode (a hard link to it). A file of the user's never replaces one.
bool isProgramFile(std::string_view path);
std::string programFileRefusal(std::string_view path);

// Why `path` cannot be read as a file, told from its kind alone without opening it (opening a FIFO would
// wait for a writer): "文件不存在", a folder, a pipe, a device or socket; "" for a regular file.
std::string notAPlainFile(std::string_view path);

// Why a file the user named may not be written at `path`; "" when it may: an existing plain file or a new
// name in an existing folder, neither one of the database's files nor one of the program's own.
std::string writeTargetRefusal(std::string_view path);
// Why a file the user named may not be read from `path`; "" when it may: an existing plain file that is not
// one of the database's files.
std::string readSourceRefusal(std::string_view path);

// What errno `e` means for a file, in the user's words with what to do ("磁盘空间不足,请腾出磁盘空间或另选一个
// 磁盘"); writeFailure names the file that could not be written.
std::string systemErrorWords(int e);
std::string writeFailure(std::string_view path, int e);

// A file the user named that carries the restaurant's data (an export, a print to file): written whole under
// a temporary name beside it, readable and writable by its owner only (0600, as the database and its
// backups), flushed to disk and only then renamed over `path`, so a failed or abandoned write leaves the
// old file, or none, never a part. The target is checked with writeTargetRefusal first.
class UserFile {
public:
    explicit UserFile(std::string path);
    ~UserFile();  // a file not committed is removed
    UserFile(const UserFile&) = delete;
    UserFile& operator=(const UserFile&) = delete;

    // False once anything failed; error() then says why in the user's words.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& target() const { return path_; }
    // The temporary file, for a writer that opens a file by its name (it keeps the file's mode).
    const std::string& temporaryPath() const { return temp_; }
    bool write(std::string_view bytes);
    // Marks the file as not written whole, with the reason (`why` in the user's words, or the failure of
    // errno `e`); commit() then refuses.
    void fail(const std::string& why);
    void failWith(int e);
    // Flushes the file and puts it in place of the target. False (the target as it was) when it cannot.
    bool commit();

private:
    std::string path_, temp_, error_;
    int fd_ = -1;
    bool committed_ = false;
};

// The whole of `data` written to `path` as a UserFile; false with *error (the user's words) when not.
bool writeUserFile(const std::string& path, std::string_view data, std::string* error = nullptr);

// --- file handles (FileOpen / FileRead / FileWrite / FileClose) -------------------------------------------------

enum class FileMode { Line, Stream };
enum class FileAccess { Read, Write };
enum class WriteMode { Append, Replace };

constexpr long long kFileEnd = -100;      // FileRead at the end of the file
constexpr long long kStreamChunk = 32765;  // most bytes one stream-mode FileRead returns

// A handle (>= 1), or -1 when the file cannot be opened (reading a missing file, a folder that does not
// exist, anything but a plain file: a pipe, a device). Opening for writing creates the file.
int fileOpen(std::string_view path, FileMode mode = FileMode::Line, FileAccess access = FileAccess::Read,
             WriteMode writeMode = WriteMode::Append);
// Line mode: the next line without its line break ("\n" or "\r\n"); returns its length in bytes.
// Stream mode: up to kStreamChunk bytes. kFileEnd at the end; -1 for a bad handle or a read error.
long long fileRead(int handle, std::string& out);
// Line mode writes the text and a line break ("\n"); returns the bytes of text written, -1 on failure.
long long fileWrite(int handle, std::string_view text);
int fileClose(int handle);  // 1, or -1 for a handle that is not open
// Appends UTF-8 text to a log file kept in the Chinese code page (the error files), in one write so that
// readers never see half an entry; false, with nothing written, when the file cannot be opened.
bool appendCp936(std::string_view path, std::string_view utf8);

// --- files and folders ----------------------------------------------------------------------------------------

bool fileExists(std::string_view path);  // a file (not a folder)
bool fileDelete(std::string_view path);
long long fileLength(std::string_view path);  // bytes; -1 when there is no such file
// FileCopy: 1 copied, -1 the source cannot be read, -2 the target cannot be written (or exists and
// replace is false). The target is replaced atomically: readers see the old or the new file, never a part.
int fileCopy(std::string_view from, std::string_view to, bool replace = true);
// FileMove: 1 moved, -1 no source, -2 the target cannot be written. Replaces an existing target atomically.
int fileMove(std::string_view from, std::string_view to);

// The local date and time a file or folder was last modified; nullopt when there is none.
std::optional<DateTime> fileModified(std::string_view path);
// Bytes free for the user on the file system holding path (exact, 64-bit); -1 when it cannot be told.
long long freeDiskSpace(std::string_view path);
// The running program's own file (absolute path), and the folder for temporary files (with a trailing '/').
std::string programFile();
std::string tempDirectory();

int directoryCreate(std::string_view path);  // 1 created, -1 otherwise (exists, no parent, no right)
bool directoryExists(std::string_view path);
int directoryDelete(std::string_view path);  // an empty folder only; 1 or -1
std::string getCurrentDirectory();
int changeDirectory(std::string_view path);  // 1 or -1
// Names (not paths) of the files in a folder matching a pattern with '*' and '?' (case-insensitive),
// sorted; folders are left out.
std::vector<std::string> listFiles(std::string_view folder, std::string_view pattern = "*");

// --- programs -------------------------------------------------------------------------------------------------

// Starts a program with its arguments, without a shell (nothing in the arguments is interpreted), and does
// not wait for it. The program is searched on PATH when it holds no '/'. Returns 1, or -1 when it cannot
// be started. pid receives the process id.
int run(const std::string& program, const std::vector<std::string>& args = {}, int* pid = nullptr);
// Splits a command line of the settings ("gedit --new-window", "\"my editor\" -x") into words: blanks
// separate, double quotes group. No other character is special.
std::vector<std::string> splitCommandLine(std::string_view line);

// --- environment ----------------------------------------------------------------------------------------------

// Screen size in pixels, set by the front end; 1280 x 1024 until it does.
void setScreenSize(int width, int height);
int screenWidth();
int screenHeight();
std::string userName();      // the login name of the user running the program
std::string computerName();  // the host name
// The clock's seconds since the epoch for a local date and time (year, month, day, hour, minute and second;
// fractions dropped); nullopt for a date-time that is not valid (a 30 February is not the 1 March).
std::optional<long long> localClockSeconds(const DateTime& when);
// Sets the workstation clock to that local date and time: true when it was set; false for a date-time that
// is not valid and where the process may not set the clock (an unprivileged user), the clock unchanged.
bool setSystemClock(const DateTime& when);

}  // namespace rt
