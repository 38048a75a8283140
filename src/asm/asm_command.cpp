/*
 * Turns a command line into an assembly run: the arguments fill an Options, the source is read and
 * assembled in memory, and only a result without errors becomes output files. Each stage returns
 * early on failure, with 2 for arguments, name clashes, reading and writing, and 1 for errors in
 * the source or the image. The helpers hand back their problem as text, and runAsmCommand alone
 * prints and picks the exit code. Every output is complete in memory before writeFiles touches the
 * disk, and S-records meant for standard output follow only when all named files are in place.
 */
#include "asm/asm_command.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <system_error>

#include "asm/assembler.h"
#include "asm/binary_image.h"
#include "asm/listing.h"
#include "asm/loaded_program.h"
#include "asm/srecord_writer.h"
#include "loading/file_bytes.h"
#include "loading/record_formats.h"
#include "loading/symbols_file.h"

namespace kobalux {
namespace {

namespace fs = std::filesystem;

constexpr const char* Usage =
    "usage: asm SOURCE [-o OUT.s19 | --bin OUT --range HHHH-HHHH] [--listing FILE] "
    "[--symbols FILE]";

constexpr const char* Help =
    "\n"
    "Assembles 6800 source in Motorola's syntax. The S-records go to standard output, or to\n"
    "OUT.s19 with -o; --bin writes the bytes of one address range instead, as a binary image\n"
    "with the gaps filled with FF; --listing writes the listing with the symbol table;\n"
    "--symbols writes the labels and the source lines for the debugger, which finds them\n"
    "beside a program file of the same name (sum.s19 and sum.sym).\n"
    "Source files may be UTF-8, Latin-1 or UTF-16 (with its byte-order mark), with lines ending\n"
    "in LF, CR LF or CR.\n"
    "\n"
    "Exit codes: 0 assembled; 1 assembly errors (as FILE:LINE: message; nothing is written,\n"
    "and an output or listing left by an earlier run under the same name is removed); 2 bad\n"
    "arguments, or a file that cannot be read or written.\n";

// An empty optional means the option was not given; parseArguments relies on this to catch
// repeats, and runAsmCommand to decide which outputs to make. The two range numbers count only
// when rangeText is set.
struct Options {
    std::string source;
    std::optional<std::string> srecordPath;
    std::optional<std::string> binaryPath;
    std::optional<std::string> rangeText;
    std::optional<std::string> listingPath;
    std::optional<std::string> symbolsPath;
    bool help = false;
    uint16_t rangeFirst = 0;
    uint16_t rangeLast = 0;
};

// "FC00-FFFF": one to four hex digits on each side, the first not above the second.
bool parseRange(const std::string& text, uint16_t& first, uint16_t& last) {
    // The split is at the first dash; a second one lands in the right half and fails there, as in
    // "1-2-3", where "2-3" is not hex.
    const size_t dash = text.find('-');
    if (dash == std::string::npos) return false;
    auto parseHex = [](const std::string& digits, uint16_t& value) {
        // At most four digits keeps the result within FFFF, so the cast to 16 bits below loses
        // nothing.
        if (digits.empty() || digits.size() > 4) return false;
        unsigned result = 0;
        for (char c : digits) {
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) return false;
            // "FC" gives 15 after the F, then 15 * 16 + 12 = 252.
            result = result * 16 + static_cast<unsigned>(digit);
        }
        value = static_cast<uint16_t>(result);
        return true;
    };
    // Both halves must parse before they are compared, which the order of the && terms ensures.
    // "FC00-FBFF" parses and is then refused; "FC00-FC00" passes. On failure first may already
    // have been changed.
    return parseHex(text.substr(0, dash), first) && parseHex(text.substr(dash + 1), last) &&
           first <= last;
}

// Returns the problem with the arguments, or "" with options filled in.
std::string parseArguments(const std::vector<std::string>& args, Options& options) {
    // Kept as an optional until the end, so that an empty argument still counts as a SOURCE and a
    // second one is noticed.
    std::optional<std::string> source;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Points at the slot of the option just recognised, so all options that take a value share
        // the checks after the chain.
        std::optional<std::string>* target = nullptr;
        if (arg == "--help" || arg == "-h") {
            // Help ends the parsing at once: later arguments are not looked at and SOURCE may be
            // absent, so the caller must test help before it uses any other field.
            options.help = true;
            return "";
        }
        if (arg == "-o") {
            target = &options.srecordPath;
        } else if (arg == "--bin") {
            target = &options.binaryPath;
        } else if (arg == "--range") {
            target = &options.rangeText;
        } else if (arg == "--listing") {
            target = &options.listingPath;
        } else if (arg == "--symbols") {
            target = &options.symbolsPath;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" does not get here: its size is 1, so it is taken as the name of the
            // source.
            return "unknown option '" + arg + "'";
        } else if (source) {
            return "unexpected argument '" + arg + "' (only one SOURCE)";
        } else {
            source = arg;
            continue;
        }
        if (*target) return "option " + arg + " given twice";
        // The next argument is taken as the value whatever it looks like: "-o --listing" names an
        // output file "--listing".
        if (i + 1 >= args.size()) return "option " + arg + " needs a value";
        *target = args[++i];
    }
    if (!source) return "no SOURCE file given";
    options.source = *source;
    if (options.srecordPath && options.binaryPath) return "-o and --bin cannot be used together";
    if (options.binaryPath && !options.rangeText) return "--bin needs --range HHHH-HHHH";
    if (options.rangeText && !options.binaryPath) return "--range goes with --bin";
    if (options.rangeText &&
        !parseRange(*options.rangeText, options.rangeFirst, options.rangeLast)) {
        return "bad range '" + *options.rangeText +
               "': expected HHHH-HHHH with the first address not above the second";
    }
    return "";
}

// The path made absolute, with symbolic links resolved as far as the path exists and "." and
// ".." taken out: the same for two names of one file whether or not the file exists yet.
fs::path normalised(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) absolute = path;
    fs::path resolved = fs::weakly_canonical(absolute, error);
    // If the links cannot be resolved, the absolute path still gets its "." and ".." removed, so a
    // comparison remains possible.
    return (error ? absolute : resolved).lexically_normal();
}

// Comparing names works for files that do not exist yet; equivalent adds hard links, which have
// different names for one file. With the error code it returns false for a missing file instead of
// throwing.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return normalised(a) == normalised(b) || fs::equivalent(a, b, error);
}

struct PendingFile {
    std::string path;
    std::string contents;
    std::string target;  // where the bytes end up: path with symbolic links resolved
    // Not empty from the choice of the name until the rename succeeds; removeTemporaries goes by
    // this.
    std::string temporary;
    bool inPlace = false;  // a device or pipe, written directly
};

bool writeStream(const std::string& path, const std::string& contents, std::string& problem) {
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    if (stream) stream.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    // Closed here and not by the destructor, because buffered bytes may fail to reach the disk
    // only at this point, and the state tested below must include that.
    if (stream) stream.close();
    if (!stream) problem = std::strerror(errno);
    return static_cast<bool>(stream);
}

// Writes every file under a temporary name beside it first and renames them only when all are
// written, so a failure leaves any existing output as it was. A device or pipe (such as
// /dev/stdout) is not a file to replace: it is written in place, last.
std::string writeFiles(std::vector<PendingFile>& files) {
    auto removeTemporaries = [&files] {
        std::error_code ignored;
        for (const PendingFile& file : files) {
            if (!file.temporary.empty()) fs::remove(file.temporary, ignored);
        }
    };
    for (PendingFile& file : files) {
        std::error_code error;
        const bool exists = fs::exists(file.path, error);
        if (exists && !fs::is_regular_file(file.path, error)) {
            // Anything that exists and is not a regular file comes here, a directory too; opening
            // that for writing fails in the last loop and is reported there.
            file.inPlace = true;
            continue;
        }
        // Renaming onto a symbolic link would replace the link itself, so the file it leads to
        // becomes the target. The temporary then lies in the target's own directory, which keeps
        // the rename within one file system.
        file.target = exists ? fs::canonical(file.path, error).string() : file.path;
        if (error) file.target = file.path;
        // Tries numbered names until one is free: if sum.s19.tmp0 exists, sum.s19.tmp1 is next.
        // The empty name forces the first pass.
        for (int n = 0; file.temporary.empty() || fs::exists(file.temporary, error); ++n) {
            file.temporary = file.target + ".tmp" + std::to_string(n);
        }
        std::string problem;
        if (!writeStream(file.temporary, file.contents, problem)) {
            removeTemporaries();
            return "cannot write '" + file.path + "': " + problem;
        }
    }
    for (PendingFile& file : files) {
        if (file.inPlace) continue;
        std::error_code error;
        fs::rename(file.temporary, file.target, error);
        if (error) {
            removeTemporaries();
            return "cannot write '" + file.path + "': " + error.message();
        }
        // This name is now gone, so a cleanup after a later failure must skip it.
        file.temporary.clear();
    }
    // Bytes sent to a device or pipe cannot be taken back, so they wait until every rename has
    // succeeded.
    for (const PendingFile& file : files) {
        std::string problem;
        if (file.inPlace && !writeStream(file.path, file.contents, problem)) {
            return "cannot write '" + file.path + "': " + problem;
        }
    }
    return "";
}

// After a failed assembly no file may look like its result: outputs of an earlier run under
// the names given are removed, as compilers do. Only regular files: a device such as
// /dev/stdout is left alone. Returns the lines that say what was removed.
std::string removeEarlierOutputs(const std::vector<std::string>& paths) {
    std::string said;
    for (const std::string& path : paths) {
        std::error_code error;
        // symlink_status does not follow links, so an output name that is a symbolic link is left
        // alone, as is the file behind it.
        if (!fs::is_regular_file(fs::symlink_status(path, error))) continue;
        if (fs::remove(path, error)) {
            said += "asm: removed '" + path + "', left by an earlier assembly\n";
        } else if (error) {
            // Reached only with an error set; a file that vanished since the test makes remove
            // return false without one, and nothing is said.
            said += "asm: could not remove '" + path + "', left by an earlier assembly: " +
                    error.message() + "\n";
        }
    }
    return said;
}

}  // namespace

int runAsmCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    if (std::string problem = parseArguments(args, options); !problem.empty()) {
        err << "asm: " << problem << "; " << Usage << '\n';
        return 2;
    }
    if (options.help) {
        out << Usage << '\n' << Help;
        return 0;
    }
    std::vector<std::string> outputs;
    for (const auto* path : {&options.srecordPath, &options.binaryPath, &options.listingPath,
                             &options.symbolsPath}) {
        if (!*path) continue;
        // This must come before any work: a good assembly would replace the source, and a failed
        // one could remove it as an earlier output.
        if (sameFile(**path, options.source)) {
            err << "asm: output '" << **path << "' would overwrite the source\n";
            return 2;
        }
        // Two outputs under one name would leave only the one renamed last.
        for (const std::string& other : outputs) {
            if (sameFile(other, **path)) {
                err << "asm: '" << **path << "' is named for two outputs\n";
                return 2;
            }
        }
        outputs.push_back(**path);
    }

    // A regular file of at most the text limit: a FIFO cannot block the reader, nor a device
    // such as /dev/zero flood it.
    const FileRead read = readFile(options.source, MaxTextFileSize);
    if (!read.ok()) {
        err << "asm: cannot read '" << options.source << "': " << read.reason << '\n';
        return 2;
    }

    AsmResult result = assemble(byteView(read.bytes));
    std::vector<uint8_t> image;
    if (result.ok() && options.binaryPath) {
        image =
            buildBinaryImage(result.bytes, options.rangeFirst, options.rangeLast, result.errors);
    }
    // Asked again after buildBinaryImage, which is handed the error list, so a problem it adds
    // there ends like an error in the source.
    if (!result.ok()) {
        // One write: the error stream is unbuffered, and there may be many.
        std::string messages;
        for (const AsmError& error : result.errors) {
            messages +=
                options.source + ':' + std::to_string(error.line) + ": " + error.message + '\n';
        }
        err << messages << removeEarlierOutputs(outputs);
        return 1;
    }

    std::vector<PendingFile> files;
    const std::string srecords = formatSRecords(result.bytes, result.startAddress);
    if (options.binaryPath) {
        files.push_back(
            {*options.binaryPath, std::string(image.begin(), image.end()), "", "", false});
    } else if (options.srecordPath) {
        files.push_back({*options.srecordPath, srecords, "", "", false});
    }
    if (options.listingPath)
        files.push_back({*options.listingPath, formatListing(result), "", "", false});
    if (options.symbolsPath) {
        // Only the file name goes in, without directories: "src/sum.asm" is passed as "sum.asm".
        files.push_back({*options.symbolsPath,
                         symbolsFileText(programSymbolsOf(result, fs::path(options.source).filename())),
                         "", "", false});
    }
    if (std::string problem = writeFiles(files); !problem.empty()) {
        err << "asm: " << problem << '\n';
        return 2;
    }
    // A listing or symbols file does not suppress the S-records; only -o or --bin does.
    if (!options.binaryPath && !options.srecordPath) out << srecords;
    return 0;
}

}  // namespace kobalux
