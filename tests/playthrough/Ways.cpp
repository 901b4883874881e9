/*
 * Turns the text of the designed ways into Way records and picks the one that suits a player's
 * position. ReadWays takes the text line by line: a way line opens a record, and ReadStep reads
 * each later step line into the newest record. The first malformed line ends the reading, so a
 * caller has to look at the error text before trusting the list to be whole. FindWay returns a
 * pointer into the caller's vector, which must stay alive and unchanged while the result is in
 * use.
 */
#include "tests/playthrough/Ways.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace {

// The word must be a number to its last character: "5x" reads 5 but leaves the x, so it is
// refused, though out already holds the 5.
bool Number(const std::string& word, double* out) {
    if (word.empty()) return false;
    std::istringstream in(word);
    return in >> *out && in.peek() == EOF;
}

// A step line's words into the step; false when they are no step.
bool ReadStep(const std::vector<std::string>& w, const std::string& line, WayStep* step) {
    static const std::set<std::string> POINT_MOVES = {"walk", "crawl", "jump", "drop", "swim", "dive", "leap", "ride", "runjump"};
    step->move = w[0];
    // The count is compared first, so a short line is refused before w[1] or w[2] is touched, and
    // a line with an extra word is refused too.
    if (POINT_MOVES.count(w[0])) return w.size() == 3 && Number(w[1], &step->x) && Number(w[2], &step->y);
    if (w[0] == "gate") {
        step->object = w.size() > 1 ? w[1] : "";
        return w.size() == 4 && Number(w[2], &step->x) && Number(w[3], &step->y);
    }
    if (w[0] == "leave") {
        if (w.size() != 3) return false;
        step->edge = w[1];
        // Only one coordinate is read, the one along the edge: "leave right 672" sets y to 672 and
        // leaves x at 0.
        if (w[1] == "top" || w[1] == "bottom") return Number(w[2], &step->x);
        return (w[1] == "left" || w[1] == "right") && Number(w[2], &step->y);
    }
    if (w[0] == "none") {
        // Cut from the line and not joined from the words, so the spacing inside the reason is
        // kept; 4 is the length of "none".
        step->reason = line.substr(line.find("none") + 4);
        step->reason.erase(0, step->reason.find_first_not_of(" \t"));
        return w.size() >= 2;
    }
    return false;
}

}  // namespace

std::vector<Way> ReadWays(const std::string& text, std::string* error) {
    std::vector<Way> ways;
    error->clear();
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); number++) {
        // Without a '#' find gives npos and substr keeps the whole line. An error message
        // therefore quotes the line without its comment.
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        std::vector<std::string> w;
        for (std::string word; in >> word;) w.push_back(word);
        if (w.empty()) continue;
        bool good = false;
        if (w[0] == "way") {
            Way way;
            // At least 8 words are needed before w[5] to w[7] can be read; w[8] and w[9] wait for
            // the exact count of 10 below.
            good = w.size() >= 8 && Number(w[3], &way.from_x) && Number(w[4], &way.from_y) && w[5] == "to";
            if (good) {
                way.room = w[1], way.from = w[2];
                way.to_exit = w[6] == "exit";
                way.target = w[7];
                if (way.to_exit)
                    good = w.size() == 8;
                else
                    good = w[6] == "place" && w.size() == 10 && Number(w[8], &way.to_x) && Number(w[9], &way.to_y);
            }
            if (good) ways.push_back(way);
        } else if (!ways.empty()) {
            WayStep step;
            // "none" is a way's only step.
            good = ReadStep(w, line, &step) && (step.move != "none" || ways.back().steps.empty()) &&
                   (ways.back().steps.empty() || ways.back().steps.front().move != "none");
            if (good) ways.back().steps.push_back(step);
        }
        if (!good) {
            *error = "line " + std::to_string(number) + ": " + line;
            return ways;
        }
    }
    return ways;
}

// Moving 64 straight up weighs as much as 192 sideways.
double WayDistance(double x0, double y0, double x1, double y1) { return std::hypot(x1 - x0, 3 * (y1 - y0)); }

const Way* FindWay(const std::vector<Way>& ways, const std::string& room, double x, double y, bool to_exit,
                   const std::string& target, double place_x, double place_y) {
    const Way* best = nullptr;
    double best_start = 1e18, best_place = 1e18;
    for (const Way& way : ways) {
        if (way.room != room || way.to_exit != to_exit || way.target != target) continue;
        // How near the way passes: its start or a stand point on it (one a
        // floor under the player's start ends on is nearer than a start on a
        // shelf over his head).
        double start = WayDistance(way.from_x, way.from_y, x, y);
        for (const WayStep& step : way.steps)
            if (step.Stands()) start = std::min(start, WayDistance(step.x, step.y, x, y));
        double place = to_exit ? 0 : std::hypot(way.to_x - place_x, way.to_y - place_y);
        // A place more than half a pixel nearer wins whatever the start. Within half a pixel the
        // places count as one and the nearer pass decides; on a tie the earlier way stays. For
        // exits place is 0 throughout, so only the pass matters.
        if (place < best_place - 0.5 || (std::abs(place - best_place) <= 0.5 && start < best_start))
            best = &way, best_start = start, best_place = place;
    }
    return best;
}
