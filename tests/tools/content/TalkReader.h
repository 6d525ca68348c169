/*
 * Reads the game's dialogue files into maps of Talk keyed by numbers from the file. TalkStream
 * hands out blank-separated words, whole-word integers and the rest of a line. Each of
 * TalkLibrary's read…File methods nests loops over ids, each level ended by a negative number or
 * an unexpected word, and calls block, flatBlock or plainLines for each speaker list and its
 * lines. Level files also gather the tutorial steps after a block into groups. Reading stops
 * quietly at the first token that does not fit and keeps whatever was already stored.
 */
#pragma once

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace contenttest {

// The dialogue files read with the grammar the game reads them with: numbers and words
// separated by blanks, and "a text" as the rest of the current line.
struct TalkLine {
    int speaker = 0;
    std::string text;
};

struct Talk {
    std::vector<std::string> speakers;
    std::vector<TalkLine> lines;
};

struct GuideStep {
    int kind = 0;
    int count = 0;
    std::string target;
};

struct StepGroup {
    int a = 0, b = 0, c = 0;
    std::vector<GuideStep> steps;
};

class TalkStream {
public:
    explicit TalkStream(std::string text) : text_(std::move(text)) {}

    bool word(std::string& out) {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        if (pos_ >= text_.size()) return false;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        out = text_.substr(start, pos_ - start);
        return true;
    }
    // The word is consumed even when it is not a number, and out then holds whatever prefix strtol
    // read: "win" leaves 0 and "12x" leaves 12, both returning false.
    bool number(int& out) {
        std::string w;
        if (!word(w)) return false;
        char* end = nullptr;
        out = static_cast<int>(std::strtol(w.c_str(), &end, 10));
        return *end == '\0';
    }
    // Takes the text up to, but not including, the newline and leaves the position on it for the
    // next word to skip; after "1 0 Hi there" the text is " Hi there", keeping the blank that
    // followed the last number.
    std::string rest() {
        const std::size_t end = text_.find('\n', pos_);
        std::string out = text_.substr(pos_, end == std::string::npos ? std::string::npos : end - pos_);
        pos_ = end == std::string::npos ? text_.size() : end;
        return out;
    }

private:
    std::string text_;
    std::size_t pos_ = 0;
};

struct TalkLibrary {
    std::map<int, Talk> level, result, start, boss, mission, guide;
    std::vector<StepGroup> groups;
    bool failed = false;  // a number stood where a word of the grammar was expected

    // Packs three ids into one number, e.g. key(2, 3, 4) = 2030400; keys stay distinct only while
    // b and c stay below 100.
    static int key(int a, int b, int c) { return a * 1000000 + b * 10000 + c * 100; }

    bool speakers(TalkStream& in, Talk& talk) {
        int n = 0;
        if (!in.number(n)) return false;
        for (int i = 0; i < n; ++i) {
            std::string w;
            if (!in.word(w)) return false;
            talk.speakers.push_back(w);
        }
        return true;
    }

    // One block of a story or tutorial file; returns false at the end of the text.
    bool block(TalkStream& in, int a, int b, int c, bool resultBlock, bool won) {
        Talk talk;
        if (!speakers(in, talk)) return false;
        int k = 0;
        // Each line is a speaker number of 1 or more, a second number that is read and dropped,
        // then the line's text; a number below 1 or a non-number ends the lines.
        while (in.number(k) && k >= 1) {
            int param = 0;
            if (!in.number(param)) return false;
            talk.lines.push_back({k, in.rest()});
        }
        // Result blocks drop the rest of the closing line; other blocks go on to read steps (kind,
        // count, target) until a negative or non-numeric kind, and keep the group even when it is
        // empty.
        if (k == 0 && resultBlock) in.rest();
        if (k == 0 && !resultBlock) {
            StepGroup group{a, b, c, {}};
            int m = 0;
            while (in.number(m) && m >= 0) {
                GuideStep step{m, 0, ""};
                if (!in.number(step.count) || !in.word(step.target)) return false;
                group.steps.push_back(step);
            }
            groups.push_back(group);
        }
        auto& map = resultBlock ? result : level;
        // Won results sit at c = 0 and failed ones at c = 1; emplace keeps the first talk when a
        // key repeats.
        map.emplace(key(a, b, resultBlock ? (won ? 0 : 1) : c), talk);
        return true;
    }

    void readLevelFile(const std::string& text) {
        TalkStream in(text);
        int a = 0;
        // Layout: a, then b, then c and its block; after each block a word that is either the next
        // c or "win", which brings the won result, the failed result and one skipped word before
        // the b loop resumes.
        while (in.number(a) && a >= 0) {
            int b = 0;
            while (in.number(b) && b >= 0) {
                int c = 0;
                if (!in.number(c)) return;
                while (c >= 0) {
                    if (!block(in, a, b, c, false, false)) return;
                    std::string w;
                    if (!in.word(w)) return;
                    if (w == "win") {
                        block(in, a, b, 0, true, true);
                        if (in.word(w) && w == "fail") {
                            block(in, a, b, 0, true, false);
                            in.word(w);
                        } else {
                            failed = true;
                            in.word(w);
                        }
                        break;
                    }
                    // atoi gives 0 for a word that is not a number, so such a word goes on as
                    // block c = 0, while a negative one ends the c loop and the next b is read.
                    c = std::atoi(w.c_str());
                }
            }
        }
    }

    bool flatBlock(TalkStream& in, int a, int b, std::map<int, Talk>& map, int offset) {
        Talk talk;
        if (!speakers(in, talk)) return false;
        int k = 0;
        while (in.number(k) && k >= 1) {
            int param = 0;
            if (!in.number(param)) return false;
            talk.lines.push_back({k, in.rest()});
        }
        if (k == 0) in.rest();
        // The failed start result goes in with offset 100, the same slot key gives for c = 1.
        map.emplace(key(a, b, 0) + offset, talk);
        return true;
    }

    void readStartFile(const std::string& text) {
        TalkStream in(text);
        int a = 0;
        while (in.number(a) && a >= 0) {
            int b = 0;
            if (!in.number(b)) return;
            while (b >= 0) {
                if (!flatBlock(in, a, b, start, 0)) return;
                std::string w;
                if (!in.word(w)) return;
                // After "win" come the won result, an optional "fail" result and one skipped word;
                // then control returns to reading the next a.
                if (w == "win") {
                    flatBlock(in, a, b, result, 0);
                    if (in.word(w) && w == "fail") flatBlock(in, a, b, result, 100);
                    in.word(w);
                    break;
                }
                b = std::atoi(w.c_str());
            }
        }
    }

    // Lines "k text" until k <= 0.
    static int plainLines(TalkStream& in, Talk& talk) {
        int k = 0;
        while (in.number(k)) {
            // The rest of the line is taken even for the closing number, so its text never leaks
            // into the next read.
            std::string text = in.rest();
            if (k < 1) return k;
            talk.lines.push_back({k, text});
        }
        return 0;
    }

    void readBossFile(const std::string& text) {
        TalkStream in(text);
        int a = 0;
        while (in.number(a) && a >= 1) {
            int b = 0;
            while (in.number(b) && b >= 1) {
                Talk talk;
                if (!speakers(in, talk)) return;
                plainLines(in, talk);
                // Boss talks are keyed a * 100 + b and kept only when they have lines; ids below 1
                // end each level.
                if (!talk.lines.empty()) boss.emplace(a * 100 + b, talk);
            }
        }
    }

    void readMissionFile(const std::string& text) {
        TalkStream in(text);
        int id = 0;
        while (in.number(id) && id >= 1) {
            Talk talk;
            if (!speakers(in, talk)) return;
            plainLines(in, talk);
            if (!talk.lines.empty()) mission.emplace(id, talk);
        }
    }

    void readGuideFile(const std::string& text) {
        TalkStream in(text);
        int a = 0;
        while (in.number(a) && a >= 0) {
            int b = 0;
            while (in.number(b) && b >= 0) {
                int c = 0;
                while (in.number(c) && c >= 0) {
                    Talk talk;
                    if (!speakers(in, talk)) return;
                    plainLines(in, talk);
                    // Tutorial talks are stored even with no lines, unlike boss and mission talks.
                    guide.emplace(key(a, b, c), talk);
                }
            }
        }
    }
};

}  // namespace contenttest
