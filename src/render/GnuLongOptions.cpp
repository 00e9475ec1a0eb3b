// getopt_long as the GNU C library 2.36 reads a command line, for Windows,
// whose C library (MinGW-w64's) accepts the same options but words its
// messages differently. graph2d-render shall say the same on every system.
// Arguments are permuted as GNU's are: the options are read wherever they
// stand, the other arguments end up after them, from optind on; "--" ends
// the options. Short options without a value only (graph2d-render's "-h").

#include "render/ProgramPlatform.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace graph2d::render {

namespace {

// The scan's state between calls; optind 0 starts a new Scan.
struct TScan {
    char* NextChar = nullptr; // the rest of a cluster of short options, or a long option
    int FirstNonOption = 1;   // [FirstNonOption, LastNonOption): skipped arguments
    int LastNonOption = 1;
};
TScan Scan;

bool IsNonOption(const char* argument) {
    return argument[0] != '-' || argument[1] == '\0';
}

// Moves the skipped arguments after the options read since, keeping the order of each.
void Exchange(char** argv) {
    std::rotate(argv + Scan.FirstNonOption, argv + Scan.LastNonOption, argv + optind);
    Scan.FirstNonOption += optind - Scan.LastNonOption;
    Scan.LastNonOption = optind;
}

int LongOption(int argc, char** argv, const option* longOptions) {
    char* name = Scan.NextChar;
    char* nameEnd = name;
    while (*nameEnd != '\0' && *nameEnd != '=')
        ++nameEnd;
    const auto length = static_cast<std::size_t>(nameEnd - name);

    int count = 0;
    while (longOptions[count].name != nullptr)
        ++count;
    const option* found = nullptr;
    for (int i = 0; i < count && found == nullptr; ++i) {
        if (std::strlen(longOptions[i].name) == length &&
            std::strncmp(longOptions[i].name, name, length) == 0)
            found = &longOptions[i];
    }
    if (found == nullptr) {
        // An abbreviation: unique, or shared only by options that do the same.
        std::vector<bool> ambiguous(static_cast<std::size_t>(count));
        bool isAmbiguous = false;
        int foundIndex = -1;
        for (int i = 0; i < count; ++i) {
            const option& candidate = longOptions[i];
            if (std::strncmp(candidate.name, name, length) != 0)
                continue;
            if (found == nullptr) {
                found = &candidate;
                foundIndex = i;
            } else if (found->has_arg != candidate.has_arg || found->flag != candidate.flag ||
                       found->val != candidate.val) {
                isAmbiguous = true;
                ambiguous[static_cast<std::size_t>(foundIndex)] = true;
                ambiguous[static_cast<std::size_t>(i)] = true;
            }
        }
        if (isAmbiguous) {
            std::fprintf(stderr, "%s: option '--%s' is ambiguous; possibilities:", argv[0], name);
            for (int i = 0; i < count; ++i) {
                if (ambiguous[static_cast<std::size_t>(i)])
                    std::fprintf(stderr, " '--%s'", longOptions[i].name);
            }
            std::fputc('\n', stderr);
            Scan.NextChar = nullptr;
            ++optind;
            optopt = 0;
            return '?';
        }
    }
    if (found == nullptr) {
        std::fprintf(stderr, "%s: unrecognized option '--%s'\n", argv[0], name);
        Scan.NextChar = nullptr;
        ++optind;
        optopt = 0;
        return '?';
    }

    ++optind;
    Scan.NextChar = nullptr;
    if (*nameEnd == '=') {
        if (found->has_arg == no_argument) {
            std::fprintf(stderr, "%s: option '--%s' doesn't allow an argument\n", argv[0],
                         found->name);
            optopt = found->val;
            return '?';
        }
        optarg = nameEnd + 1;
    } else if (found->has_arg == required_argument) {
        if (optind >= argc) {
            std::fprintf(stderr, "%s: option '--%s' requires an argument\n", argv[0], found->name);
            optopt = found->val;
            return '?';
        }
        optarg = argv[optind++];
    }
    if (found->flag != nullptr) {
        *found->flag = found->val;
        return 0;
    }
    return found->val;
}

} // namespace

int GetoptLong(int argc, char** argv, const char* shortOptions, const option* longOptions) {
    optarg = nullptr;
    if (optind == 0) {
        optind = 1;
        Scan = TScan{};
    }
    if (Scan.NextChar == nullptr || *Scan.NextChar == '\0') {
        // Brings the arguments skipped so far together before the next option.
        Scan.FirstNonOption = std::min(Scan.FirstNonOption, optind);
        Scan.LastNonOption = std::min(Scan.LastNonOption, optind);
        if (Scan.FirstNonOption != Scan.LastNonOption && Scan.LastNonOption != optind)
            Exchange(argv);
        else if (Scan.LastNonOption != optind)
            Scan.FirstNonOption = optind;
        while (optind < argc && IsNonOption(argv[optind]))
            ++optind;
        Scan.LastNonOption = optind;

        if (optind != argc && std::strcmp(argv[optind], "--") == 0) {
            ++optind;
            if (Scan.FirstNonOption != Scan.LastNonOption && Scan.LastNonOption != optind)
                Exchange(argv);
            else if (Scan.FirstNonOption == Scan.LastNonOption)
                Scan.FirstNonOption = optind;
            Scan.LastNonOption = argc;
            optind = argc;
        }
        if (optind == argc) {
            if (Scan.FirstNonOption != Scan.LastNonOption)
                optind = Scan.FirstNonOption;
            return -1;
        }
        if (argv[optind][1] == '-') {
            Scan.NextChar = argv[optind] + 2;
            return LongOption(argc, argv, longOptions);
        }
        Scan.NextChar = argv[optind] + 1;
    }

    const char c = *Scan.NextChar++;
    const char* const known = std::strchr(shortOptions, c);
    if (*Scan.NextChar == '\0')
        ++optind;
    if (known == nullptr || c == ':' || c == ';') {
        std::fprintf(stderr, "%s: invalid option -- '%c'\n", argv[0], c);
        optopt = static_cast<unsigned char>(c);
        return '?';
    }
    return c;
}

} // namespace graph2d::render
