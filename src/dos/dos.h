// The DOS services the shell is written against, one function per INT 21h
// operation it uses. A few calls are the layer's own, for what DOS cannot
// tell (a host name or identity, a size past 32 bits, the environment before
// PATH is in DOS form); each says so or names the DOS call it extends. A
// failed call returns -1 (or the value named below) and leaves the DOS error
// code where lasterror() reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// DOS error codes, as DOS returns them in AX.
enum Error : int {
    eNone = 0,
    eBadFunction = 1,
    eFileNotFound = 2,
    ePathNotFound = 3,
    eTooManyOpen = 4,
    eAccessDenied = 5,
    eBadHandle = 6,
    eMemoryTrashed = 7,
    eNoMemory = 8,
    eBadBlock = 9,
    eBadEnvironment = 10,
    eBadFormat = 11,
    eBadAccess = 12,
    eBadData = 13,
    eBadDrive = 15,
    eCurrentDir = 16,
    eNotSameDevice = 17,
    eNoMoreFiles = 18,
    eFileExists = 80, // 5Bh (create new file) on a name that exists
    // The layer's own, beyond DOS's, for a DOS program that was found and
    // not run; the system error report has no text for them.
    eNoDosbox = 0x80, // there is no DOSBox to run it
    eDosbox = 0x81,   // DOSBox did not run it, or gave no exit code
};

// The code of the most recent failed call.
int lasterror();
void seterror(int code);

// Directory entry attributes.
enum Attr : unsigned {
    aReadOnly = 0x01,
    aHidden = 0x02,
    aSystem = 0x04,
    aVolume = 0x08,
    aDirectory = 0x10,
    aArchive = 0x20,
    aDevice = 0x40, // what find-first reports for NUL, CON, AUX, PRN
};

// ---- Process: start, end, what DOS hands the program -----------------------

// Brings the layer up: drives from DOSDRIVES, the current drive and
// directory from the host's, the handle table (0-2 on the host's standard
// descriptors, 3 and 4 on NUL), the console, the Ctrl-C flag, the scratch
// directory. Called once, first thing in main.
void startup();

// The pipe files /tmp/shtmp1 to /tmp/shtmp16 and the here document
// /tmp/here of every drive live in the scratch directory, the program's own.
constexpr unsigned kPipeFiles = 16;

// 4Ch: ends the program with the code. Restores the terminal, removes the
// scratch directory. Streams are the runtime's business (rt::exit).
[[noreturn]] void terminate(int code);

// PSP:2Ch: the environment DOS passed to the shell, in DOS form: entries
// "NAME=value" each ended by a NUL, the whole ended by an empty string.
// Entries in host order; PATH as a ';'-separated list of DOS paths.
const std::string& environment();
// The layer's own: environment() as it is before PATH is put in DOS form,
// which reads every directory on it: each PATH entry holds a stand-in value
// as long as its DOS form can be (pending true), or the block itself once it
// is made.
const std::string& environmentdraft(bool& pending);
// The layer's own: the host entries that have no DOS form (without '=', or
// empty), left out of environment() in host order.
const std::vector<std::string>& envrejects();

// ---- Handles ---------------------------------------------------------------

constexpr int kMaxHandles = 20;

enum Access : int { rdonly = 0, wronly = 1, rdwr = 2 };
enum Whence : int { fromstart = 0, fromcurrent = 1, fromend = 2 };

int open(std::string_view path, int access);            // 3Dh: lowest free handle
int create(std::string_view path, unsigned attr);       // 3Ch: creates or truncates, gives attr
int close(int handle);                                  // 3Eh
long read(int handle, void* buf, std::size_t n);        // 3Fh: count; 0 at end
long write(int handle, const void* buf, std::size_t n); // 40h: count
long seek(int handle, long offset, int whence);         // 42h: new position
int dup(int handle);                                    // 45h: lowest free handle
int forcedup(int handle, int target);                   // 46h: closes target first

// The layer's own, for a copy: moves up to n bytes from the position of
// handle from to the position of handle to inside the host, as a read and
// a write of them would, and advances both; 0 at the source's end. It may
// move fewer than n before the end. -1 with 1 (invalid function) where the
// host will not (a device or pipe at either end, two file systems, a file
// system without the call): a read and a write do it then. Other failures
// with the code a read or a write gives them.
long copyrange(int from, int to, std::size_t n);

// Whether a write to the file open on handle came back short (the disk or
// the file-size limit was full), through this handle or any duplicate of it.
bool shortwritten(int handle);

// The handle stays with this program: the programs it starts do not get it
// (DOS's no-inherit flag, here settable on an open handle). A duplicate made
// from it, and whatever is opened later at its number, is inheritable.
int noinherit(int handle);

// 4400h: the device information word (DX), or -1.
enum DevInfo : unsigned {
    diConsoleIn = 0x01,
    diConsoleOut = 0x02,
    diNul = 0x04,
    diDevice = 0x80, // for files, bits 0-5 hold the drive number (0 = A)
};
int devinfo(int handle);

// The layer's own, as a DOS program reads the BIOS's screen size (rows at
// 0040:0084, columns from INT 10h 0Fh): the rows and columns of the window
// a console handle shows in, as they are at the call; 25 by 80 for any
// other handle and for a console without a terminal.
struct ScreenSize {
    int rows = 25;
    int columns = 80;
};
ScreenSize screensize(int handle);

// 01h (echo, Ctrl-C noticed) and 07h (no echo, no Ctrl-C check): one key
// from handle 0 as 0..255. Gives 1Ah at end of input and on a console
// without a terminal.
int keyin(bool echo);

// 3Fh as a program reading a line a byte at a time issues it, in one call:
// up to n bytes, ending after the first byte equal to stop. The position
// is just past the last byte given; a pipe or the console is read one byte
// at a time, so nothing past it is taken from them either.
long readto(int handle, void* buf, std::size_t n, char stop);

// ---- Files and directories -------------------------------------------------

int remove(std::string_view path);                      // 41h
int rename(std::string_view from, std::string_view to); // 56h
int getattr(std::string_view path);                     // 4300h: attributes or -1
int setattr(std::string_view path, unsigned attr);      // 4301h
int mkdir(std::string_view path);                       // 39h
int rmdir(std::string_view path);                       // 3Ah
int chdir(std::string_view path);                       // 3Bh

// ---- Host names and identities (what a copy or a move must know) ----------

// How the last component of a path is looked up. A DOS path's last part
// matches a host name, a DOS name or alias, another case or an 8.3 cut; a
// host name handed back by longname matches only itself, so a copy named
// after its source never lands on an unrelated file whose alias is alike.
// fresh is exact for a name that must not exist yet: createcopy refuses
// (80, as 5Bh does) when it does, even when another program made it a
// moment before; the file it makes is provisional (below).
enum class Match { dos, exact, fresh };

// 7160h: the host's own (long) name of the object a path names; empty for a
// drive's root.
int longname(std::string_view path, std::string& out);

// The host's identity of what a path names (device and inode, links
// followed): equal for every name of one object (another path, another
// case, its alias, a hard link, a link to a directory), so that a copy can
// tell a file from itself and a walk over directories one it has already
// entered. DOS has no such call. 0, or -1 with 2 or 3 when it is missing
// and 2 for a device.
struct FileId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileId&) const = default;
};
int fileid(std::string_view path, FileId& out, Match match = Match::dos);
// The identity of the regular file open on handle, so that a filter can
// tell its input from the file it writes. 0, or -1 with 6 for a handle not
// open and 5 for a device, a pipe or anything else that is no regular file.
int handleid(int handle, FileId& out);

// 3Ch for a copy of the file open on handle like: a new file's group and
// other permissions are at most like's (the owner may read and write it);
// an existing file is truncated and keeps its own. Either has the
// attributes of a new file, as after 3Ch with normal attributes.
int createcopy(std::string_view path, int like, Match match = Match::dos);

// The layer's own: the file createcopy made under a fresh name is work in
// progress (a move's copy beside its target) until settle(): a signal that
// ends the program meanwhile removes it, while that name still names the
// file made. One at a time; the next fresh create takes its place.
void settle();

// 56h that may replace an existing file at to in one step, as the host's
// rename does: the target is never gone unless the source took its place.
// 5 when to is read-only, a directory or from itself; 17 across drives.
int replace(std::string_view from, std::string_view to, Match match = Match::dos);

// 47h: the current directory of a drive (0 = current, 1 = A) as DOS gives
// it: DOS names in upper case, '\' between them, no drive and no leading
// backslash; empty at the root.
int getcwd(int drive, std::string& out);

int getdrive();          // 19h: 0 = A
int setdrive(int drive); // 0Eh: 0 = A; returns the number of drive letters

// 5700h, 5701h: date and time of last change, packed DOS form.
int getftime(int handle, std::uint16_t& date, std::uint16_t& time);
int setftime(int handle, std::uint16_t date, std::uint16_t time);

// ---- Directory search ------------------------------------------------------

#pragma pack(push, 1)
// What find-first and find-next fill in for each match.
struct FindRecord {
    std::uint8_t attr;
    std::uint16_t time;
    std::uint16_t date;
    std::uint32_t size; // FFFFFFFFh above 4 GiB
    char name[13];      // upper case, "NAME.EXT" or "NAME", NUL-terminated
};
// A disk transfer area as find-first and find-next use it: the first 21
// bytes are the search's private state.
struct FindBuffer {
    std::uint8_t reserved[21];
    FindRecord found;
};
#pragma pack(pop)
static_assert(sizeof(FindRecord) == 22);
static_assert(sizeof(FindBuffer) == 43);

void setdta(FindBuffer* dta);                           // 1Ah
FindBuffer* getdta();                                   // 2Fh
int findfirst(std::string_view pattern, unsigned attr); // 4Eh: 0 or -1
int findnext();                                         // 4Fh: 0 or -1 (18 at the end)

// The full size of the entry the last find-first or find-next put into the
// current transfer area; the record's own field stops at FFFFFFFFh.
std::uint64_t foundsize();

// ---- Disk, clock, switch character ----------------------------------------

struct DiskSpace {
    unsigned sectorspercluster; // AX
    unsigned freeclusters;      // BX
    unsigned bytespersector;    // CX
    unsigned totalclusters;     // DX
};
int diskfree(int drive, DiskSpace& out); // 36h: 0 = current, 1 = A; -1 for a bad drive

// What 36h reports, as the host filesystem's own byte counts rather than
// multiplied out of the 16-bit geometry. 0, or -1 for a bad drive.
struct DiskBytes {
    std::uint64_t free = 0;
    std::uint64_t total = 0;
};
int diskbytes(int drive, DiskBytes& out);

struct Date {
    int year;    // 1980-2107
    int month;   // 1-12
    int day;     // 1-31
    int weekday; // 0 = Sunday
};
struct Time {
    int hour, minute, second, hundredths;
};
Date getdate(); // 2Ah
Time gettime(); // 2Ch

// Packed DOS forms, clamped to 1980-2107.
std::uint16_t packdate(int year, int month, int day);
std::uint16_t packtime(int hour, int minute, int second);
// The layer's own: a host time (seconds since 1970) as a packed local date
// and time, clamped to the moments DOS can store: earlier ones are the
// first of 1980, later ones the last of 2107 (23:59:58).
void packstamp(std::int64_t when, std::uint16_t& date, std::uint16_t& time);

int getswitchar();       // 3700h
void setswitchar(int c); // 3701h

// ---- Memory blocks (48h, 49h) -----------------------------------------------

// 48h: a block of the given number of paragraphs; its segment, or 0 with the
// largest free block (in paragraphs) stored in largest.
unsigned allocmem(unsigned paragraphs, unsigned& largest);
int freemem(unsigned segment);    // 49h: 0 or the DOS error code
void* memblock(unsigned segment); // the block's address, for reads and writes

// ---- Program loading (29h, 4B00h, 4Dh) ---------------------------------------

struct Fcb {
    std::uint8_t bytes[16]; // drive, name (8), extension (3), rest zero
};

// 29h: parses a file name at the start of text into fcb. Returns AL (0 no
// wildcards, 1 wildcards, FFh bad drive) and stores how many characters
// were consumed.
int parsefcb(std::string_view text, Fcb& fcb, int mode, std::size_t& consumed);

constexpr std::size_t kMaxTail = 127;
struct CommandTail {
    std::uint8_t length;
    char text[kMaxTail + 2]; // the characters, a CR, a NUL
};

// One argument for a host program, as the user grouped it. A name goes in
// its host spelling when it names an existing file or directory (through a
// drive letter, an 8.3 alias or another letter case); other words go as
// written.
struct HostArg {
    std::string text;
    bool name = true; // false for a word the user quoted
};

struct ExecBlock {
    const char* environment; // DOS-form environment (the shell's block)
    const CommandTail* tail;
    const Fcb* fcb1;
    const Fcb* fcb2;
    // What a host program receives after its name; without it, the tail
    // split at blanks and tabs.
    const std::vector<HostArg>* args = nullptr;
    // The command word as typed, when the program was found along PATH. A
    // host program gets it as its name when it is spelled exactly as the
    // host file (a Unix shell's argv[0]), else the file's host path, so
    // that programs which find their own parts from their name work.
    std::string_view typed = {};
};

// 4B00h: loads the program and runs it to its end. 0, or -1 when it could
// not be loaded (2, 3, 5, 8, 11, ...). A host executable (ELF, "#!") runs
// on the host; a DOS program (an MZ header, a .COM that is neither) and a
// .BAT file run in DOSBox, which DOSBOX in the environment names (a host
// path) or PATH finds (eNoDosbox without it).
int exec(std::string_view path, const ExecBlock& block);

// 4Dh: the last child's return code: termination type in the high byte
// (0 normal, 1 Ctrl-C, 2 critical error / fatal signal), code in the low.
int childcode();

// ---- Ctrl-C (INT 23h) ---------------------------------------------------------

// The INT 23h vector: called when DOS notices a pending Ctrl-C at one of its
// calls (console input and output, and the others). It may throw; the layer
// is exception-safe around it.
using BreakHook = void (*)();
void setbreakhook(BreakHook hook); // 2523h
BreakHook getbreakhook();          // 3523h

// Notices a pending Ctrl-C: clears the flag and calls the hook.
void breakcheck();

// ---- The console's line editor (the layer's own) ------------------------------

// What Tab offers for the first word of a command. DOS knows files, not
// commands: the shell names its own commands and the directories its search
// goes through, and the console adds the scripts and programs found there.
class CommandNames {
  public:
    virtual ~CommandNames() = default;
    // The shell's own commands (builtins, aliases), spelled as typed.
    virtual std::vector<std::string> own() const = 0;
    // The directories searched for a command after the current one, in
    // order: PATH's elements, as DOS paths.
    virtual std::vector<std::string> searchpath() const = 0;
};
// From now on Tab asks names (which must stay until replaced); with none
// it completes the first word from file names as any other word.
void setcommandnames(const CommandNames* names);

} // namespace dos
