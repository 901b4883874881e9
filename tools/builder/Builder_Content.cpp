/*
 * Reads a tree of text files that describe a game and builds one Content from it. Content_LoadTree
 * reads game.txt and scripts.txt, then one directory for each kind of resource; ReadKind parses
 * the files, a reader turns statements into a definition, and ByIndex places the definitions by
 * their indexes. Mistakes go to the shared diagnostics and reading carries on, so one run can
 * report many of them. The readers also add the side files and fonts they use to
 * content->filesRead, which ends up as the sorted list of the build's inputs. Names of other
 * resources are kept as text and are not looked up here.
 */
#include "tools/builder/Builder_Content.h"

#include <algorithm>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "Files/Font/Font_Joined.h"
#include "tools/builder/Builder_SoundRecipe.h"

namespace fs = std::filesystem;

namespace {

// The second place Content_FindFont looks, after the directory of the resource file itself.
const char* const SYSTEM_FONT_DIRECTORY = "/usr/share/fonts/truetype/dejavu/";

// The directory of a resource file, for its side files.
std::string BaseOf(const std::string& file) { return fs::path(file).parent_path().string(); }

// An absolute name stands as it is; a relative one counts from base. The path is normalised by its
// text alone, so "tree/sprites" with "../art/a.png" gives "tree/art/a.png". That matters because
// filesRead drops duplicates by comparing strings, and two spellings of one file would otherwise
// both stay.
std::string Resolve(const std::string& base, const std::string& name) {
    fs::path p(name);
    return (p.is_absolute() ? p : fs::path(base) / p).lexically_normal().string();
}

// A side file that must exist; recorded as a dependency of the build.
std::string SideFile(const Statement& st, const std::string& name, Content* content, BuildDiagnostics& diag) {
    // Relative names count from the directory of the file holding the statement, not from the root
    // of the tree or the working directory.
    std::string path = Resolve(BaseOf(st.file), name);
    if (!fs::is_regular_file(path)) {
        st.Error(diag, "the file " + name + " does not exist");
        // The caller still gets a path to store after the error, but a file that does not exist is
        // not recorded as read.
        return path;
    }
    content->filesRead.push_back(path);
    return path;
}

// The code a statement names: a compiled function's name as it stands, or
// "text:FILE", the source text in a side file, kept as "text:" and the
// file's resolved path.
std::string CodeName(const Statement& st, const std::string& word, Content* content, BuildDiagnostics& diag) {
    // rfind with position 0 tests the start of the word only, so a prefix further inside a name
    // does not count. An empty word also passes through unchanged, which lets callers hand over an
    // option that was not given.
    if (word.rfind(CODE_TEXT_PREFIX, 0) != 0) return word;
    return CODE_TEXT_PREFIX + SideFile(st, word.substr(std::strlen(CODE_TEXT_PREFIX)), content, diag);
}

// A statement that sets a flag: alone it means true; a first word of true or
// false says so; further words are the statement's own flags.
bool BoolStatement(const Statement& st, BuildDiagnostics& diag) {
    bool value = true;
    // A quoted word is not taken as the value, even if it spells true or false. When the first
    // word is no boolean, value keeps its true and the arity check below allows no argument.
    bool given = !st.words.empty() && !st.words[0].quoted && Text_ToBool(st.words[0].text, &value);
    st.Arity(0, given ? 1 : 0, diag);
    return value;
}

// The word none stands for no resource and becomes an empty string, so a resource that is itself
// called none cannot be referred to through here.
std::string NameOrNone(const Statement& st) {
    std::string name = st.Word(0);
    return name == "none" ? std::string() : name;
}

// Opened as binary so that line ends and other bytes arrive as they are on disk. If the file
// cannot be opened the answer is false and *text is left alone.
bool ReadText(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream content;
    content << in.rdbuf();
    *text = content.str();
    return true;
}

// ---- Pictures ---------------------------------------------------------------

// A drawing step; false when the keyword is not one.
bool ReadDrawOp(const Statement& st, PictureDef* picture, Content* content, BuildDiagnostics& diag) {
    // The step is gathered in a local and joins the picture only at the end. An unknown keyword
    // therefore leaves the picture untouched.
    DrawOp op;
    const std::string& k = st.keyword;
    // Reads the first n arguments into op.v in the order they are written; the colour, where there
    // is one, follows them. Slots past n keep their defaults.
    auto coords = [&](int n) {
        for (int i = 0; i < n; i++) op.v[i] = st.Int(i, diag);
    };
    if (k == "clear") {
        op.kind = DrawOp::Clear;
        st.Arity(1, 1, diag);
        op.colour = st.Colour_(0, diag);
    } else if (k == "rect" || k == "outline" || k == "ellipse") {
        // These three share one form: four coordinates and a colour, with an optional width.
        op.kind = k == "rect" ? DrawOp::Rect : k == "outline" ? DrawOp::Outline : DrawOp::Ellipse;
        // Arguments are read only when their number is right, so a short line gives one error
        // about its length rather than more about each missing word. The step then goes on with
        // its default values.
        if (st.Arity(5, 5, diag)) {
            coords(4);
            op.colour = st.Colour_(4, diag);
        }
        op.width = st.OptionInt("width", 1, diag);
        // Each branch that takes options lists the names it knows, so a new option must be added
        // here as well as read above.
        st.CheckNames({"width"}, diag);
    } else if (k == "circle") {
        op.kind = DrawOp::Circle;
        if (st.Arity(4, 4, diag)) {
            coords(3);
            op.colour = st.Colour_(3, diag);
        }
    } else if (k == "line") {
        op.kind = DrawOp::Line;
        if (st.Arity(5, 5, diag)) {
            coords(4);
            op.colour = st.Colour_(4, diag);
        }
        op.width = st.OptionInt("width", 1, diag);
        st.CheckNames({"width"}, diag);
    } else if (k == "triangle") {
        op.kind = DrawOp::Triangle;
        // Three corner points make six coordinates, and the colour is argument 6.
        if (st.Arity(7, 7, diag)) {
            coords(6);
            op.colour = st.Colour_(6, diag);
        }
    } else if (k == "pixel") {
        op.kind = DrawOp::Pixel;
        if (st.Arity(3, 3, diag)) {
            coords(2);
            op.colour = st.Colour_(2, diag);
        }
    } else if (k == "text") {
        op.kind = DrawOp::Text;
        if (st.Arity(4, 4, diag)) {
            coords(2);
            // The text is argument 2, between the position and the colour, so coords must stop
            // after two.
            op.text = st.Word(2);
            op.colour = st.Colour_(3, diag);
        }
        op.size = st.OptionInt("size", 12, diag);
        // The font is looked up even if the arguments were wrong, and its name falls back to
        // DejaVuSans.ttf. A font beside the resource file wins over the system's one of the same
        // name.
        std::string font = Content_FindFont(BaseOf(st.file), st.Option("font", "DejaVuSans.ttf"));
        if (font.empty()) st.Error(diag, "the font " + st.Option("font", "DejaVuSans.ttf") + " is not found");
        else content->filesRead.push_back(font);
        // Empty when the font was not found, which has been reported by then.
        op.file = font;
        st.CheckNames({"size", "font"}, diag);
    } else if (k == "paste") {
        op.kind = DrawOp::Image;
        if (st.Arity(3, 3, diag)) {
            coords(2);
            // The pasted picture is a side file, so a change to it counts as a change to the
            // build's inputs.
            op.file = SideFile(st, st.Word(2), content, diag);
        }
    } else {
        // False means only that the keyword is no drawing step. Nothing has been reported at this
        // point; the caller decides what to say, as it may have a better message than "unknown
        // statement".
        return false;
    }
    // Every slot is checked, including those the step does not use, so the defaults of op.v must
    // lie in the range too. Both limits are allowed.
    for (int32_t v : op.v) {
        if (v < -65536 || v > 65536) st.Error(diag, k + ": coordinates lie within -65536 to 65536");
    }
    // This runs for each kind of step, also for those that read neither option. The defaults of
    // width and size in DrawOp must therefore pass, or a plain clear would be refused.
    if (op.width < 1 || op.width > 256 || op.size < 1 || op.size > 1024) {
        st.Error(diag, k + ": a width lies within 1 to 256 and a text size within 1 to 1024");
    }
    // A step with a reported error is still added, and the answer is still true because the
    // keyword was known. Steps keep the order of their lines.
    picture->ops.push_back(op);
    return true;
}

// ---- Resource files -----------------------------------------------------------

void ReadSprite(const std::vector<Statement>& sts, SpriteDef* s, Content* content, BuildDiagnostics& diag) {
    // Remembers whether a masks line was seen. The default depends on precise, which may come
    // later in the file, so it can only be settled after the loop.
    bool masks_given = false;
    for (const Statement& st : sts) {
        const std::string& k = st.keyword;
        if (k == "index") {
            st.Arity(1, 1, diag);
            s->index = st.Int(0, diag);
        } else if (k == "size") {
            st.Arity(2, 2, diag);
            s->width = st.Int(0, diag);
            s->height = st.Int(1, diag);
        } else if (k == "origin") {
            st.Arity(2, 2, diag);
            s->originX = st.Int(0, diag);
            s->originY = st.Int(1, diag);
        } else if (k == "bbox") {
            // Between one and five words pass here, and the mode then decides. Thus "bbox manual 0
            // 0 15 15" is read, while "bbox manual 0 0" falls through to the error below.
            st.Arity(1, 5, diag);
            std::string mode = st.Word(0);
            if (mode == "auto") s->bboxMode = 0;
            else if (mode == "full") s->bboxMode = 1;
            else if (mode == "manual" && st.Count() == 5) {
                s->bboxMode = 2;
                // Word 0 is the mode, so the four sides start at word 1, in the order left, top,
                // right, bottom.
                for (int i = 0; i < 4; i++) s->bbox[i] = st.Int(1 + i, diag);
            } else st.Error(diag, "bbox is auto, full or manual LEFT TOP RIGHT BOTTOM");
        } else if (k == "precise") {
            s->precise = BoolStatement(st, diag);
        } else if (k == "masks") {
            st.Arity(1, 1, diag);
            masks_given = true;
            std::string m = st.Word(0);
            if (m == "none") s->masks = MaskMode::None;
            else if (m == "shared") s->masks = MaskMode::Shared;
            else if (m == "separate") s->masks = MaskMode::Separate;
            else st.Error(diag, "masks is none, shared or separate");
        } else if (k == "transparent") {
            s->transparent = BoolStatement(st, diag);
        } else if (k == "smooth") {
            s->smooth = BoolStatement(st, diag);
        } else if (k == "preload") {
            s->preload = BoolStatement(st, diag);
        } else if (k == "frame") {
            // Starts a new frame, with or without a picture file. Drawing statements after it go
            // to this frame until the next frame or strip line.
            st.Arity(0, 1, diag);
            PictureDef frame;
            if (st.Count() == 1) frame.png = SideFile(st, st.Word(0), content, diag);
            s->frames.push_back(frame);
        } else if (k == "strip") {
            st.Arity(2, 2, diag);
            // Resolved once for the whole strip, so a missing file is reported once and not for
            // each frame.
            std::string png = SideFile(st, st.Word(0), content, diag);
            int32_t count = st.Int(1, diag);
            if (count < 1) st.Error(diag, "a strip has at least one frame");
            // The frames share one picture file and differ in their place in it: "strip walk.png
            // 4" adds four frames with stripIndex 0 to 3 and stripCount 4. With a count below 1 no
            // frame is added.
            for (int32_t i = 0; i < count; i++) {
                PictureDef frame;
                frame.png = png;
                frame.stripIndex = i;
                frame.stripCount = count;
                s->frames.push_back(frame);
            }
        } else if (s->frames.empty()) {
            // No frame exists to draw on yet. The scratch picture is thrown away; it serves to
            // tell a drawing step in the wrong place from a keyword that nobody knows, so that
            // each gets its own message.
            PictureDef scratch;
            if (ReadDrawOp(st, &scratch, content, diag)) st.Error(diag, k + " comes before the first frame line");
            else st.Error(diag, "unknown statement " + k);
        } else if (!ReadDrawOp(st, &s->frames.back(), content, diag)) {
            st.Error(diag, "unknown statement " + k);
        }
    }
    // Without a masks line, a precise sprite shares one mask among its frames and another has
    // none. A masks line wins over precise, wherever it stands.
    if (!masks_given) s->masks = s->precise ? MaskMode::Shared : MaskMode::None;
}

// A background has exactly one picture, so drawing steps need no frame line before them and go
// straight to b->picture. An image line sets the file of that same picture, and the steps are kept
// beside it.
void ReadBackground(const std::vector<Statement>& sts, BackgroundDef* b, Content* content, BuildDiagnostics& diag) {
    for (const Statement& st : sts) {
        const std::string& k = st.keyword;
        if (k == "index") {
            st.Arity(1, 1, diag);
            b->index = st.Int(0, diag);
        } else if (k == "size") {
            st.Arity(2, 2, diag);
            b->width = st.Int(0, diag);
            b->height = st.Int(1, diag);
        } else if (k == "transparent") {
            b->transparent = BoolStatement(st, diag);
        } else if (k == "smooth") {
            b->smooth = BoolStatement(st, diag);
        } else if (k == "preload") {
            b->preload = BoolStatement(st, diag);
        } else if (k == "image") {
            st.Arity(1, 1, diag);
            // A second image line replaces the file named by the first.
            b->picture.png = SideFile(st, st.Word(0), content, diag);
        } else if (!ReadDrawOp(st, &b->picture, content, diag)) {
            st.Error(diag, "unknown statement " + k);
        }
    }
}

// Collects the settings first and picks the font file after the loop, since the default file
// depends on bold and italic, which may stand anywhere in the file. The other settings go straight
// into the definition.
void ReadFont(const std::vector<Statement>& sts, FontDef* f, Content* content, BuildDiagnostics& diag) {
    std::string file;
    // Points into sts, which outlives its use below, so that a font not found can be reported at
    // the line that named it.
    const Statement* file_statement = nullptr;
    for (const Statement& st : sts) {
        const std::string& k = st.keyword;
        if (k == "index") {
            st.Arity(1, 1, diag);
            f->index = st.Int(0, diag);
        } else if (k == "face") {
            st.Arity(1, 1, diag);
            f->face = st.Word(0);
        } else if (k == "file") {
            st.Arity(1, 1, diag);
            file = st.Word(0);
            file_statement = &st;
        } else if (k == "size") {
            st.Arity(1, 1, diag);
            f->size = st.Int(0, diag);
            // The value is stored before the check, so a bad size stays in the definition beside
            // its error.
            if (f->size < 1 || f->size > 512) st.Error(diag, "a font size lies between 1 and 512");
        } else if (k == "bold") {
            f->bold = BoolStatement(st, diag);
        } else if (k == "italic") {
            f->italic = BoolStatement(st, diag);
        } else if (k == "range") {
            st.Arity(2, 2, diag);
            f->first = st.Int(0, diag);
            f->last = st.Int(1, diag);
            // A range of one character, with first equal to last, is allowed, and 65535 is the
            // highest code that can be named. An empty or reversed range is refused.
            if (f->first < 0 || f->last < f->first || f->last > 65535) {
                st.Error(diag, "a character range lies within 0 to 65535, first before last");
            }
        } else if (k == "alias") {
            st.Arity(2, 2, diag);
            int32_t from = st.Int(0, diag), to = st.Int(1, diag);
            if (from < 0 || from > 65535 || to < 0 || to > 65535) {
                st.Error(diag, "an alias joins two characters within 0 to 65535");
            } else {
                // Keyed by the character replaced: with two alias lines for one character the
                // later one counts.
                f->aliases[from] = to;
            }
        } else if (k == "join") {
            st.Arity(2, 2, diag);
            int32_t from = st.Int(0, diag), to = st.Int(1, diag);
            // The first character has a tighter limit than the second: it must lie below
            // FONT_JOINED_LIMIT, the limit itself excluded, while the other may be as high as
            // 65535.
            if (from < 0 || from >= FONT_JOINED_LIMIT || to < 0 || to > 65535) {
                st.Error(diag, "a join draws a character below " + std::to_string(FONT_JOINED_LIMIT) +
                                   " with another within 0 to 65535");
            } else {
                f->joins[from] = to;
            }
        } else if (k == "charset") {
            st.Arity(1, 1, diag);
            f->charset = st.Int(0, diag);
        } else if (k == "antialias") {
            st.Arity(1, 1, diag);
            f->antialias = st.Int(0, diag);
        } else if (k == "scale") {
            st.Arity(2, 2, diag);
            f->scaleX = static_cast<float>(st.Real(0, diag));
            f->scaleY = static_cast<float>(st.Real(1, diag));
        } else {
            st.Error(diag, "unknown statement " + k);
        }
    }
    // Builds the name from the style: bold and italic give "DejaVuSans-BoldOblique.ttf", bold
    // alone "DejaVuSans-Bold.ttf", neither "DejaVuSans.ttf". When a file line names a font, bold
    // and italic do not change which file is taken.
    if (file.empty()) {
        file = std::string("DejaVuSans") + (f->bold && f->italic ? "-BoldOblique" : f->bold ? "-Bold"
                                                                          : f->italic ? "-Oblique"
                                                                                      : "") +
               ".ttf";
    }
    // Relies on f->file, which ReadKind sets before it calls the reader.
    f->fontFile = Content_FindFont(BaseOf(f->file), file);
    if (f->fontFile.empty()) {
        // A default font has no statement that asked for it, so its error can only name the
        // resource file.
        if (file_statement) file_statement->Error(diag, "the font " + file + " is not found");
        else diag.Error(f->file + ": the font " + file + " is not found");
    } else {
        content->filesRead.push_back(f->fontFile);
    }
    // The face name is a label independent of the file chosen: a font with its own file line but
    // no face line is still called DejaVu Sans.
    if (f->face.empty()) f->face = "DejaVu Sans";
}

// Handles the properties of the record itself and passes the remaining keywords to a
// SoundRecipeReader. A sound may therefore come from a file, from a recipe, or carry settings of
// both.
void ReadSound(const std::vector<Statement>& sts, SoundDef* s, Content* content, BuildDiagnostics& diag) {
    // One reader serves the whole file, so it lives outside the loop and sees the recipe
    // statements in their order.
    SoundRecipeReader recipe;
    for (const Statement& st : sts) {
        const std::string& k = st.keyword;
        if (k == "index") {
            st.Arity(1, 1, diag);
            s->index = st.Int(0, diag);
        } else if (k == "kind") {
            st.Arity(1, 1, diag);
            std::string v = st.Word(0);
            // Four words stand for 100 to 103. Another word is read as a number, which lets a file
            // give a kind that has no word here.
            if (v == "streamed") s->kind = 100;
            else if (v == "wav") s->kind = 101;
            else if (v == "compressed") s->kind = 102;
            else if (v == "decoded") s->kind = 103;
            else s->kind = st.Int(0, diag);
        } else if (k == "volume") {
            st.Arity(1, 1, diag);
            s->volume = static_cast<float>(st.Real(0, diag));
        } else if (k == "pan") {
            st.Arity(1, 1, diag);
            s->pan = static_cast<float>(st.Real(0, diag));
        } else if (k == "effects") {
            st.Arity(1, 1, diag);
            s->effects = st.Int(0, diag);
        } else if (k == "preload") {
            s->preload = BoolStatement(st, diag);
        } else if (k == "file") {
            st.Arity(1, 1, diag);
            s->sourceFile = SideFile(st, st.Word(0), content, diag);
            // Taken from the name as written, with its dot: "boom.wav" gives ".wav". An extension
            // line changes the same field, so whichever of the two lines comes last decides.
            s->extension = fs::path(st.Word(0)).extension().string();
        } else if (k == "extension") {
            // The extension the record names (".mp3" for music played from
            // a file beside the game); the samples are still made here.
            st.Arity(1, 1, diag);
            s->extension = st.Word(0);
        } else if (k == "rate") {
            st.Arity(1, 1, diag);
            s->rate = st.Int(0, diag);
            if (s->rate < 1000 || s->rate > 192000) st.Error(diag, "a sample rate lies between 1000 and 192000");
        } else if (k == "length") {
            st.Arity(1, 1, diag);
            s->length = st.Real(0, diag);
            // Written as a negated range so that a value that is not a number fails as well;
            // comparisons with NaN are false, and a plain "below 0 or above 600" would let it
            // pass. Both 0 and 600 are allowed.
            if (!(s->length >= 0 && s->length <= 600)) st.Error(diag, "a sound's length lies between 0 and 600 seconds");
        } else if (k == "seed") {
            st.Arity(1, 1, diag);
            // The seed is a bit pattern, so negative numbers are welcome and wrap: -1 becomes
            // 4294967295.
            s->seed = static_cast<uint32_t>(st.Int(0, diag));
        } else if (!recipe.Read(st, s, diag)) {
            // Reached only after the recipe reader has refused the keyword too.
            st.Error(diag, "unknown statement " + k);
        }
    }
    // Checked after the loop because the kind and the tones may come in either order.
    if (s->kind == 100 && !s->tones.empty()) diag.Error(s->file + ": a streamed sound plays a file, it has no tones");
}

// Turns an event word or a plain number into its kind. The words cover 0 to 10; kind 11 can be
// given only as a number. On failure the answer is false and *kind is unchanged.
bool EventKind(const std::string& word, int32_t* kind) {
    static const std::map<std::string, int32_t> kinds = {
        {"create", 0}, {"destroy", 1}, {"alarm", 2},   {"step", 3},     {"collision", 4},   {"keyboard", 5},
        {"mouse", 6},  {"other", 7},   {"draw", 8},    {"keypress", 9}, {"keyrelease", 10},
    };
    auto found = kinds.find(word);
    if (found != kinds.end()) {
        *kind = found->second;
        return true;
    }
    int64_t n = 0;
    if (Text_ToInt(word, &n) && n >= 0 && n <= 11) {
        *kind = static_cast<int32_t>(n);
        return true;
    }
    return false;
}

// Fills the object's properties and its list of events. An event line that is wrong is reported
// and skipped whole by continue, so a half-read event does not reach the list.
void ReadObject(const std::vector<Statement>& sts, ObjectDef* o, Content* content, BuildDiagnostics& diag) {
    for (const Statement& st : sts) {
        const std::string& k = st.keyword;
        if (k == "index") {
            st.Arity(1, 1, diag);
            o->index = st.Int(0, diag);
        } else if (k == "sprite" || k == "parent" || k == "mask") {
            // The three lines have the same form and differ only in the fields they set. The name
            // and its line number are stored as a pair, so the two selections below must pick
            // matching fields.
            st.Arity(1, 1, diag);
            (k == "sprite" ? o->sprite : k == "parent" ? o->parent : o->mask) = NameOrNone(st);
            (k == "sprite" ? o->spriteLine : k == "parent" ? o->parentLine : o->maskLine) = st.line;
        } else if (k == "depth") {
            st.Arity(1, 1, diag);
            o->depth = st.Int(0, diag);
        } else if (k == "visible") {
            o->visible = BoolStatement(st, diag);
        } else if (k == "solid") {
            o->solid = BoolStatement(st, diag);
        } else if (k == "persistent") {
            o->persistent = BoolStatement(st, diag);
        } else if (k == "physics") {
            // The options take the present value as their default. A second physics line therefore
            // changes only the options it names, besides the flag itself.
            o->physics = BoolStatement(st, diag);
            o->sensor = st.OptionBool("sensor", o->sensor, diag);
            o->shape = st.OptionInt("shape", o->shape, diag);
            o->group = st.OptionInt("group", o->group, diag);
            o->density = static_cast<float>(st.OptionReal("density", o->density, diag));
            o->restitution = static_cast<float>(st.OptionReal("restitution", o->restitution, diag));
            o->linearDamping = static_cast<float>(st.OptionReal("linear_damping", o->linearDamping, diag));
            o->angularDamping = static_cast<float>(st.OptionReal("angular_damping", o->angularDamping, diag));
            o->friction = static_cast<float>(st.OptionReal("friction", o->friction, diag));
            o->awake = st.OptionBool("awake", o->awake, diag);
            o->kinematic = st.OptionBool("kinematic", o->kinematic, diag);
            st.CheckNames({"sensor", "shape", "group", "density", "restitution", "linear_damping",
                           "angular_damping", "friction", "awake", "kinematic"},
                          diag);
        } else if (k == "shape_point") {
            st.Arity(2, 2, diag);
            // Points are appended, one for each line, so the order of the lines is the order of
            // the corners.
            o->shapePoints.emplace_back(static_cast<float>(st.Real(0, diag)), static_cast<float>(st.Real(1, diag)));
        } else if (k == "event") {
            // The form is event KIND [SUB] FUNCTION, so two or three words. Anything else is
            // skipped, since the reads below count on at least two.
            if (!st.Arity(2, 3, diag)) continue;
            EventDef e;
            e.line = st.line;
            if (!EventKind(st.Word(0), &e.kind)) {
                st.Error(diag, "unknown event kind " + st.Word(0));
                continue;
            }
            // The function is the last word whether or not a sub-kind stands before it. Its side
            // file, if it names one, is recorded here, even when the sub-kind below turns out to
            // be wrong.
            e.function = CodeName(st, st.Word(st.Count() - 1), content, diag);
            if (st.Count() == 3) {
                std::string sub = st.Word(1);
                int64_t n = 0;
                // Words for the step event: normal is 0, begin 1 and end 2. They count only for
                // kind 3, so "event alarm begin f" ends in the error below.
                if (e.kind == 3 && (sub == "normal" || sub == "begin" || sub == "end")) {
                    e.subKind = sub == "normal" ? 0 : sub == "begin" ? 1 : 2;
                } else if (e.kind == 8 && (sub == "normal" || sub == "gui")) {
                    // For a draw event, gui is sub-kind 64 and normal is 0.
                    e.subKind = sub == "gui" ? 64 : 0;
                } else if (e.kind == 4 && !Text_ToInt(sub, &n)) {
                    // In a collision a word that is no number names the other object: "event
                    // collision wall hit" gives kind 4, subObject "wall" and function "hit". This
                    // test must come before the numeric one, which would refuse the name.
                    e.subObject = sub;
                } else if (Text_ToInt(sub, &n) && n >= 0 && n <= 100000) {
                    e.subKind = static_cast<int32_t>(n);
                } else {
                    st.Error(diag, "unknown event sub-kind " + sub);
                    continue;
                }
            } else if (e.kind == 2 || e.kind == 4 || e.kind == 5 || e.kind == 6 || e.kind == 7 || e.kind == 9 ||
                       e.kind == 10) {
                st.Error(diag, "the event " + st.Word(0) + " needs a sub-kind");
                continue;
            }
            o->events.push_back(e);
        } else {
            st.Error(diag, "unknown statement " + k);
        }
    }
}

// Fills the room's own settings, its eight background and eight view slots, and its lists of
// instances and tiles. Slots are addressed by number, while instances and tiles are appended in
// file order. Lines whose arguments do not fit are skipped whole.
void ReadRoom(const std::vector<Statement>& sts, RoomDef* r, Content* content, BuildDiagnostics& diag) {
    for (const Statement& st : sts) {
        const std::string& k = st.keyword;
        if (k == "index") {
            st.Arity(1, 1, diag);
            r->index = st.Int(0, diag);
        } else if (k == "caption") {
            st.Arity(1, 1, diag);
            r->caption = st.Word(0);
        } else if (k == "size") {
            st.Arity(2, 2, diag);
            r->width = st.Int(0, diag);
            r->height = st.Int(1, diag);
        } else if (k == "speed") {
            st.Arity(1, 1, diag);
            r->speed = st.Int(0, diag);
        } else if (k == "persistent") {
            r->persistent = BoolStatement(st, diag);
        } else if (k == "colour") {
            st.Arity(1, 1, diag);
            r->colour = st.Colour_(0, diag);
        } else if (k == "show_colour") {
            r->showColour = BoolStatement(st, diag);
        } else if (k == "views") {
            r->viewsEnabled = BoolStatement(st, diag);
        } else if (k == "code") {
            st.Arity(1, 1, diag);
            r->code = CodeName(st, st.Word(0), content, diag);
            r->codeLine = st.line;
        } else if (k == "physics") {
            r->physics = BoolStatement(st, diag);
            // Both stay unset unless OptionPair answers true, so they may be used only inside the
            // if. The same holds for the other pairs in this method.
            double a, b;
            if (st.OptionPair("gravity", &a, &b, diag)) {
                r->gravityX = static_cast<float>(a);
                r->gravityY = static_cast<float>(b);
            }
            r->pixelsToMetres = static_cast<float>(st.OptionReal("scale", r->pixelsToMetres, diag));
            st.CheckNames({"gravity", "scale"}, diag);
        } else if (k == "background") {
            if (!st.Arity(2, 2, diag)) continue;
            int32_t n = st.Int(0, diag);
            // The slot number must be checked before it is used as an index into the array.
            if (n < 0 || n > 7) {
                st.Error(diag, "a room has backgrounds 0 to 7");
                continue;
            }
            // A later line for the same slot starts afresh: each field below is assigned from this
            // line alone, and an option left out goes back to its default rather than to the
            // earlier line's value.
            RoomBackgroundDef& b = r->backgrounds[n];
            b.line = st.line;
            b.image = st.Word(1) == "none" ? std::string() : st.Word(1);
            b.visible = st.Flag("visible");
            b.foreground = st.Flag("foreground");
            b.stretch = st.Flag("stretch");
            b.x = st.OptionInt("x", 0, diag);
            b.y = st.OptionInt("y", 0, diag);
            // Without the option the image repeats both ways.
            std::string tile = st.Option("tile", "both");
            if (tile != "both" && tile != "h" && tile != "v" && tile != "none") {
                st.Error(diag, "tile is both, h, v or none");
            }
            // One word sets two flags: both sets the pair, h only tileH, v only tileV, and none
            // neither. An unknown word has been reported above and also sets neither.
            b.tileH = tile == "both" || tile == "h";
            b.tileV = tile == "both" || tile == "v";
            b.speedH = st.OptionInt("hspeed", 0, diag);
            b.speedV = st.OptionInt("vspeed", 0, diag);
            st.CheckNames({"visible", "foreground", "stretch", "x", "y", "tile", "hspeed", "vspeed"}, diag);
        } else if (k == "view") {
            if (!st.Arity(1, 1, diag)) continue;
            int32_t n = st.Int(0, diag);
            if (n < 0 || n > 7) {
                st.Error(diag, "a room has views 0 to 7");
                continue;
            }
            // Unlike a background slot, a repeated view keeps its earlier border and speed when
            // the new line does not give them. Its visible flag and the view it follows are set
            // anew each time.
            RoomViewDef& v = r->views[n];
            v.line = st.line;
            v.visible = st.Flag("visible");
            st.OptionQuad("view", v.view, diag);
            st.OptionQuad("port", v.port, diag);
            double a, b;
            if (st.OptionPair("border", &a, &b, diag)) {
                // The pair is read as real numbers and cut towards zero, so a border of 32.9
                // becomes 32.
                v.borderH = static_cast<int32_t>(a);
                v.borderV = static_cast<int32_t>(b);
            }
            if (st.OptionPair("speed", &a, &b, diag)) {
                v.speedH = static_cast<int32_t>(a);
                v.speedV = static_cast<int32_t>(b);
            }
            v.follow = st.Option("follow", "");
            // An empty name means that the view follows nothing, the same as leaving the option
            // out.
            if (v.follow == "none") v.follow.clear();
            st.CheckNames({"visible", "view", "port", "border", "speed", "follow"}, diag);
        } else if (k == "instance") {
            if (!st.Arity(3, 3, diag)) continue;
            InstanceDef in;
            in.line = st.line;
            in.object = st.Word(0);
            in.x = st.Int(1, diag);
            in.y = st.Int(2, diag);
            // An id of 0 stands for none given.
            in.id = st.OptionInt("id", 0, diag);
            double a, b;
            if (st.OptionPair("scale", &a, &b, diag)) {
                in.scaleX = static_cast<float>(a);
                in.scaleY = static_cast<float>(b);
            }
            // Read before alpha, because alpha overwrites one part of this colour. In the other
            // order the colour option would undo it.
            in.colour = st.OptionColour("colour", in.colour, diag);
            // The default of -1 marks a missing option, as 0 is a real value and means fully
            // transparent.
            double alpha = st.OptionReal("alpha", -1, diag);
            // Scales 0 to 1 onto 0 to 255 and rounds by adding one half: 0.5 gives 127.5 + 0.5, so
            // 128. Values above 1 are held at 1 first, since 256 or more would not fit in the
            // byte.
            if (alpha >= 0) in.colour.a = static_cast<uint8_t>(std::min(alpha, 1.0) * 255 + 0.5);
            in.rotation = static_cast<float>(st.OptionReal("rotation", 0, diag));
            // Without the option the word is empty, and CodeName hands it back empty without
            // looking for a file.
            in.code = CodeName(st, st.Option("code", ""), content, diag);
            st.CheckNames({"id", "scale", "colour", "alpha", "rotation", "code"}, diag);
            r->instances.push_back(in);
        } else if (k == "tile") {
            // The words are the background, then the left, top, width and height of the piece,
            // then the place x and y in the room.
            if (!st.Arity(7, 7, diag)) continue;
            TileDef t;
            t.line = st.line;
            t.background = st.Word(0);
            t.left = st.Int(1, diag);
            t.top = st.Int(2, diag);
            t.width = st.Int(3, diag);
            t.height = st.Int(4, diag);
            t.x = st.Int(5, diag);
            t.y = st.Int(6, diag);
            // The default comes from TileDef, so a tile without a depth gets the one set there.
            t.depth = st.OptionInt("depth", t.depth, diag);
            t.id = st.OptionInt("id", 0, diag);
            double a, b;
            if (st.OptionPair("scale", &a, &b, diag)) {
                t.scaleX = static_cast<float>(a);
                t.scaleY = static_cast<float>(b);
            }
            t.colour = st.OptionColour("colour", t.colour, diag);
            double alpha = st.OptionReal("alpha", -1, diag);
            // The same rule as for instances: a negative value leaves the alpha of the colour as
            // it was, and the rest is held at 1 and rounded to a byte.
            if (alpha >= 0) t.colour.a = static_cast<uint8_t>(std::min(alpha, 1.0) * 255 + 0.5);
            st.CheckNames({"depth", "id", "scale", "colour", "alpha"}, diag);
            r->tiles.push_back(t);
        } else {
            st.Error(diag, "unknown statement " + k);
        }
    }
}

// A path names no side files, so this reader needs no Content to record them in.
void ReadPath(const std::vector<Statement>& sts, PathDef* p, BuildDiagnostics& diag) {
    for (const Statement& st : sts) {
        const std::string& k = st.keyword;
        if (k == "index") {
            st.Arity(1, 1, diag);
            p->index = st.Int(0, diag);
        } else if (k == "smooth") {
            // The flag is stored as a number, 1 for smooth and 0 for straight.
            p->kind = BoolStatement(st, diag) ? 1 : 0;
        } else if (k == "closed") {
            p->closed = BoolStatement(st, diag);
        } else if (k == "precision") {
            st.Arity(1, 1, diag);
            p->precision = st.Int(0, diag);
        } else if (k == "point") {
            st.Arity(2, 3, diag);
            // A point without a third word has speed 100.
            PathDef::Point pt{static_cast<float>(st.Real(0, diag)), static_cast<float>(st.Real(1, diag)), 100.0f};
            if (st.Count() == 3) pt.speed = static_cast<float>(st.Real(2, diag));
            p->points.push_back(pt);
        } else {
            st.Error(diag, "unknown statement " + k);
        }
    }
}

// Moments may be written in any order in the file. They are sorted here by step, and two at the
// same step are an error.
void ReadTimeline(const std::vector<Statement>& sts, TimelineDef* t, Content* content, BuildDiagnostics& diag) {
    for (const Statement& st : sts) {
        if (st.keyword == "index") {
            st.Arity(1, 1, diag);
            t->index = st.Int(0, diag);
        } else if (st.keyword == "moment") {
            if (!st.Arity(2, 2, diag)) continue;
            // The function word goes through CodeName, so a moment may name a compiled function or
            // a text file.
            t->moments.emplace_back(st.Int(0, diag), CodeName(st, st.Word(1), content, diag));
        } else {
            st.Error(diag, "unknown statement " + st.keyword);
        }
    }
    std::stable_sort(t->moments.begin(), t->moments.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Sorting has put equal steps side by side, so comparing neighbours finds each repeat; steps
    // 5, 10, 5 become 5, 5, 10 and give one error. The loop starts at 1, so a list of none or one
    // is not touched.
    for (size_t i = 1; i < t->moments.size(); i++) {
        if (t->moments[i].first == t->moments[i - 1].first) {
            // A moment keeps no line number, so the error can name only the file and the step.
            diag.Error(t->file + ": two moments at step " + std::to_string(t->moments[i].first));
        }
    }
}

// A shader holds up to eight program texts in numbered slots. The words vertex and pixel are short
// forms for two of them, and "program N FILE" reaches each slot by number; the same code reads the
// three forms.
void ReadShader(const std::vector<Statement>& sts, ShaderDef* s, Content* content, BuildDiagnostics& diag) {
    for (const Statement& st : sts) {
        const std::string& k = st.keyword;
        // The word vertex means slot 4 and pixel slot 5. With -1 the keyword names no slot, and a
        // program line fills it in below.
        int slot = k == "vertex" ? 4 : k == "pixel" ? 5 : -1;
        if (k == "index") {
            st.Arity(1, 1, diag);
            s->index = st.Int(0, diag);
        } else if (k == "kind") {
            st.Arity(1, 1, diag);
            s->kind = st.Int(0, diag);
        } else if (slot >= 0 || k == "program") {
            // Position of the file word: 0 after vertex or pixel, 1 after program, whose first
            // word is the slot. The number of words expected is one more than that.
            size_t file_at = slot >= 0 ? 0 : 1;
            if (!st.Arity(file_at + 1, file_at + 1, diag)) continue;
            if (slot < 0) slot = st.Int(0, diag);
            // Only a program line can fail this, and it must be tested before slot is used as an
            // index.
            if (slot < 0 || slot > 7) {
                st.Error(diag, "a shader has programs 0 to 7");
                continue;
            }
            std::string path = SideFile(st, st.Word(file_at), content, diag);
            // The slot is marked as filled only once its text has been read. A later line for the
            // same slot replaces the text.
            if (ReadText(path, &s->programs[slot])) s->hasProgram[slot] = true;
        } else if (k == "attribute") {
            st.Arity(1, 1, diag);
            s->attributes.push_back(st.Word(0));
        } else {
            st.Error(diag, "unknown statement " + k);
        }
    }
}

// Files and functions form two levels in a flat list of statements: a function line belongs to the
// nearest file line above it. The order of the lines therefore carries meaning.
void ReadExtension(const std::vector<Statement>& sts, ExtensionDef* e, BuildDiagnostics& diag) {
    for (const Statement& st : sts) {
        const std::string& k = st.keyword;
        if (k == "index") {
            st.Arity(1, 1, diag);
            e->index = st.Int(0, diag);
        } else if (k == "identifier") {
            st.Arity(1, 1, diag);
            e->identifier = st.Word(0);
        } else if (k == "file") {
            st.Arity(1, 1, diag);
            ExtensionFileDef f;
            f.name = st.Word(0);
            f.kind = st.OptionInt("kind", 1, diag);
            f.init = st.Option("init", "");
            f.final = st.Option("final", "");
            st.CheckNames({"kind", "init", "final"}, diag);
            e->files.push_back(f);
        } else if (k == "function") {
            st.Arity(1, 1, diag);
            // Guards the call to back() below, which needs at least one file in the list.
            if (e->files.empty()) {
                st.Error(diag, "a function belongs to the file line before it");
                continue;
            }
            ExtensionFunctionDef fn;
            fn.name = st.Word(0);
            fn.id = st.OptionInt("id", 0, diag);
            fn.convention = st.OptionInt("convention", 12, diag);
            fn.resultType = st.OptionInt("result", 2, diag);
            // The external name falls back to the function's own name, so fn.name must be set
            // first.
            fn.external = st.Option("external", fn.name);
            std::string args = st.Option("args", "");
            // Cuts the list at its commas. For "2,1" the comma is at 1, so the first part is "2"
            // and at moves to 2; no comma follows, so the rest, "1", is the second part and at
            // moves to the end. An empty list does not enter the loop and means a function without
            // arguments.
            for (size_t at = 0; at < args.size();) {
                size_t comma = args.find(',', at);
                std::string part = args.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
                int64_t type = 0;
                if (!Text_ToInt(part, &type) || (type != 1 && type != 2)) {
                    // Leaves the list at the first bad part, so one wrong list gives one error.
                    // The types before it stay, and the function is still added.
                    st.Error(diag, "args is a list of argument types, 1 text or 2 real");
                    break;
                }
                fn.argumentTypes.push_back(static_cast<int32_t>(type));
                at = comma == std::string::npos ? args.size() : comma + 1;
            }
            st.CheckNames({"id", "convention", "result", "external", "args"}, diag);
            e->files.back().functions.push_back(fn);
        } else {
            st.Error(diag, "unknown statement " + k);
        }
    }
}

// Reads the list of scripts in file order. Scripts come from a single file and carry no index
// line, so their place in content->scripts follows from the order of the lines alone.
void ReadScripts(const std::vector<Statement>& sts, Content* content, BuildDiagnostics& diag) {
    std::set<std::string> seen;
    for (const Statement& st : sts) {
        if (st.keyword != "script") {
            st.Error(diag, "unknown statement " + st.keyword);
            continue;
        }
        if (!st.Arity(1, 2, diag)) continue;
        // Without a second word the function name is made from the script's name: "script jump"
        // gives "hnl_Script_jump".
        ScriptDef s{st.Word(0), st.Count() == 2 ? CodeName(st, st.Word(1), content, diag) : "hnl_Script_" + st.Word(0)};
        // insert answers false in second when the name was there already. The repeated script is
        // reported but stays in the list.
        if (!seen.insert(s.name).second) st.Error(diag, "the script " + s.name + " is listed twice");
        content->scripts.push_back(s);
    }
}

// Reads exactly count bytes, two digits each, in the order written: "0AFF" with count 2 gives 10
// and 255. A wrong length is refused before a byte is written, while a bad pair leaves the bytes
// before it already stored.
bool ParseHex(const std::string& text, uint8_t* bytes, size_t count) {
    if (text.size() != count * 2) return false;
    for (size_t i = 0; i < count; i++) {
        int64_t v = 0;
        if (!Text_ToInt("0x" + text.substr(2 * i, 2), &v)) return false;
        bytes[i] = static_cast<uint8_t>(v);
    }
    return true;
}

// Fills the settings of the game as a whole. Most lines overwrite one field, but room_order,
// constant and the two option forms build up their collections over several lines.
void ReadGame(const std::vector<Statement>& sts, GameDef* g, BuildDiagnostics& diag) {
    // Words for some positions in g->options; the numbers are indexes into that array. The other
    // positions can be set by number through option_word.
    static const std::map<std::string, int> option_words = {
        {"fullscreen", 0},     {"new_audio", 2},        {"cursor", 4},          {"window_colour", 8},
        {"set_display", 9},    {"colour_depth", 10},    {"resolution", 11},     {"refresh", 12},
        {"alt_enter", 15},     {"freeze_inactive", 22}, {"abort_on_error", 32}, {"unset_variable_error", 33},
    };
    // Words for single bits of g->infoFlags. They are combined with or, so each value must be a
    // bit of its own.
    static const std::map<std::string, uint32_t> info_flags = {
        {"fullscreen", 0x1},  {"vsync", 0x2},      {"software_vertices", 0x4}, {"interpolate", 0x8},
        {"keep_aspect", 0x10}, {"show_cursor", 0x20}, {"resizable", 0x40},      {"no_external_calls", 0x1000},
        {"save_in_appdata", 0x2000},
    };
    for (const Statement& st : sts) {
        const std::string& k = st.keyword;
        // Shared by the lines that set one text field. It captures st by reference and so is made
        // anew for each statement.
        auto text = [&](std::string* field) {
            st.Arity(1, 1, diag);
            *field = st.Word(0);
        };
        if (k == "name") text(&g->fileName);
        else if (k == "config") text(&g->configName);
        else if (k == "display_name") text(&g->displayName);
        else if (k == "caption") text(&g->caption);
        else if (k == "game_id") {
            st.Arity(1, 1, diag);
            g->gameId = st.Int(0, diag);
        } else if (k == "guid") {
            st.Arity(1, 1, diag);
            if (!ParseHex(st.Word(0), g->guid, 16)) st.Error(diag, "a guid is 32 hexadecimal digits");
        } else if (k == "header_flags") {
            st.Arity(1, 1, diag);
            g->headerFlags = static_cast<uint8_t>(st.Int(0, diag));
        } else if (k == "window") {
            st.Arity(2, 2, diag);
            g->windowWidth = st.Int(0, diag);
            g->windowHeight = st.Int(1, diag);
        } else if (k == "info") {
            st.Arity(0, 0, diag);
            // The line lists the complete set of flags, so it starts from 0 and drops the defaults
            // and earlier info lines. For example "info vsync keep_aspect" gives 0x2 + 0x10 =
            // 0x12.
            g->infoFlags = 0;
            for (const TextToken& w : st.words) {
                auto found = info_flags.find(w.text);
                if (found == info_flags.end()) st.Error(diag, "unknown info flag " + w.text);
                else g->infoFlags |= found->second;
            }
        } else if (k == "option_flags") {
            st.Arity(1, 1, diag);
            // Read as 64 bits, because the field is that wide and st.Int would give only 32.
            // Negative numbers are refused, as the field is unsigned.
            int64_t v = 0;
            if (!Text_ToInt(st.Word(0), &v) || v < 0) st.Error(diag, "option_flags is a whole number");
            g->optionFlags = static_cast<uint64_t>(v);
        } else if (k == "steam_app_id") {
            st.Arity(1, 1, diag);
            g->steamAppId = static_cast<uint32_t>(st.Int(0, diag));
        } else if (k == "room_order") {
            st.Arity(0, 0, diag);
            // The names are appended, so a long order may be split over several room_order lines.
            for (const TextToken& w : st.words) g->roomOrder.push_back(w.text);
        } else if (k == "texture_page") {
            st.Arity(1, 1, diag);
            g->pageSize = st.Int(0, diag);
            // A power of two has a single bit set, and n & (n - 1) clears the lowest one: 1024 &
            // 1023 is 0, while 1000 & 999 is 992. The range test also keeps out 0, which the bit
            // test alone would accept.
            if (g->pageSize < 64 || g->pageSize > 4096 || (g->pageSize & (g->pageSize - 1))) {
                st.Error(diag, "a texture page is a power of two from 64 to 4096 pixels");
            }
        } else if (k == "png_level") {
            st.Arity(1, 1, diag);
            // A level out of range is quietly brought to the nearest limit and not reported, so 12
            // becomes 9.
            g->pngLevel = std::clamp(st.Int(0, diag), 0, 9);
        } else if (k == "option") {
            if (!st.Arity(2, 2, diag)) continue;
            auto found = option_words.find(st.Word(0));
            if (found == option_words.end()) {
                st.Error(diag, "unknown option " + st.Word(0));
                continue;
            }
            bool b = false;
            Colour c;
            // The forms are tried in turn. Only the window colour, position 8, may be a colour;
            // then comes a true or false, stored as 1 or 0; what is left must be a number. The
            // number comes last because st.Int reports a word it cannot read.
            if (found->second == 8 && Text_ToColour(st.Word(1), &c)) g->options[8] = c.Bgr();
            else if (Text_ToBool(st.Word(1), &b)) g->options[found->second] = b ? 1 : 0;
            else g->options[found->second] = static_cast<uint32_t>(st.Int(1, diag));
        } else if (k == "option_word") {
            if (!st.Arity(2, 2, diag)) continue;
            int32_t n = st.Int(0, diag);
            // The array of options has 35 words, so the number is checked before it is used as an
            // index.
            if (n < 0 || n >= 35) st.Error(diag, "option words are 0 to 34");
            else g->options[n] = static_cast<uint32_t>(st.Int(1, diag));
        } else if (k == "constant") {
            if (!st.Arity(2, 2, diag)) continue;
            // The value is kept as text and not interpreted here. Constants stay in file order.
            g->constants.emplace_back(st.Word(0), st.Word(1));
        } else {
            st.Error(diag, "unknown statement " + k);
        }
    }
}

// Indexes: fixed ones first; the others fill the lowest free indexes in name
// order. Answers the list by index, with empty (nameless) entries for gaps.
template <typename T>
std::vector<T> ByIndex(std::vector<T> items, const char* kind, BuildDiagnostics& diag) {
    // Maps an index in use to the position of its item, so that a clash can name the item that
    // came first.
    std::map<int32_t, size_t> fixed;
    for (size_t i = 0; i < items.size(); i++) {
        int32_t index = items[i].index;
        // An index of -1 means that the file gave none, so it passes here and is filled in below.
        if (index < -1 || index > 1000000) {
            // emplace does not replace an entry that is there: the first item in name order keeps
            // the index and the later one is reported.
            diag.Error(items[i].file + ": the index " + std::to_string(index) + " is out of range");
        } else if (index >= 0 && !fixed.emplace(index, i).second) {
            diag.Error(items[i].file + ": the " + kind + " index " + std::to_string(index) + " is taken by " +
                       items[fixed[index]].name);
        }
    }
    // Hands out the free indexes. It only moves upwards, as the ones below it are taken: with 0
    // and 2 fixed, three items without an index get 1, 3 and 4. Adding a file can therefore shift
    // the automatic indexes of those after it in name order.
    int32_t next = 0;
    for (T& item : items) {
        if (item.index >= 0) continue;
        while (fixed.count(next)) next++;
        item.index = next;
        // Only the key matters from here on, to mark the index as taken; the 0 is not a real
        // position.
        fixed.emplace(next, 0);
    }
    // The list must reach the highest index, so its length is that plus one. Two items fixed at 0
    // and 3 give four entries, with 1 and 2 left empty. Without items the length is 0.
    int32_t count = 0;
    for (const T& item : items) count = std::max(count, item.index + 1);
    std::vector<T> list(count);
    for (T& item : items) {
        // The items are moved out, so items must not be read after this loop.
        if (item.index >= 0 && item.index < count) list[item.index] = std::move(item);
    }
    return list;
}

// The resource files of one directory, in name order.
template <typename T, typename Reader>
std::vector<T> ReadKind(const std::string& root, const char* directory, const char* kind, Content* content,
                        BuildDiagnostics& diag, Reader reader) {
    std::vector<T> items;
    fs::path dir = fs::path(root) / directory;
    // A kind of resource that the game does not use needs no directory; its absence is not an
    // error and gives an empty list.
    if (!fs::is_directory(dir)) return items;
    std::vector<fs::path> files;
    // Only the directory itself is searched, not those below it. Files with another extension are
    // passed over, so pictures and sounds may lie beside the text files that use them.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    }
    // A directory is listed in no fixed order. Without the sort the automatic indexes could differ
    // from one machine to the next.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::vector<Statement> statements;
        // Recorded before parsing, so a file that fails to parse still counts as an input of the
        // build.
        content->filesRead.push_back(file.string());
        // A file that cannot be parsed yields no item, and the others are still read.
        if (!Text_ParseFile(file.string(), &statements, diag)) continue;
        T item;
        // The resource is named after its file: "sprites/ship.txt" gives "ship". Name and file
        // must be set before the reader runs, as readers use the file for lookups and messages.
        item.name = file.stem().string();
        item.file = file.string();
        reader(statements, &item);
        items.push_back(std::move(item));
    }
    return ByIndex(std::move(items), kind, diag);
}

}  // namespace

// Looks beside the resource file first and then among the system's fonts, so a game can bring its
// own copy. An empty answer means that neither place has the file, and the caller must report it,
// since it has the statement at hand.
std::string Content_FindFont(const std::string& base, const std::string& name) {
    std::string local = Resolve(base, name);
    if (fs::is_regular_file(local)) return local;
    std::string system = Resolve(SYSTEM_FONT_DIRECTORY, name);
    if (fs::is_regular_file(system)) return system;
    return "";
}

// Builds everything in a local Content and moves it to the caller at the end, replacing what was
// there even when errors were found. Callers must go by the answer, which is true only if the
// diagnostics hold no error.
bool Content_LoadTree(const std::string& root, Content* content, BuildDiagnostics& diag) {
    Content c;
    c.root = root;
    std::string game_file = (fs::path(root) / "game.txt").string();
    std::vector<Statement> statements;
    if (Text_ParseFile(game_file, &statements, diag)) ReadGame(statements, &c.game, diag);
    // Recorded whether or not it could be parsed. Unlike scripts.txt, its existence is not tested
    // first.
    c.filesRead.push_back(game_file);
    std::string scripts_file = (fs::path(root) / "scripts.txt").string();
    if (fs::exists(scripts_file)) {
        c.filesRead.push_back(scripts_file);
        if (Text_ParseFile(scripts_file, &statements, diag)) ReadScripts(statements, &c, diag);
    }
    // The readers add their files through this pointer while the lists of c are being filled.
    // ReadKind returns its list by value, so a reader works on an item apart from c and touches c
    // only to record files.
    Content* cp = &c;
    c.sprites = ReadKind<SpriteDef>(root, "sprites", "sprite", cp, diag, [&](auto& s, SpriteDef* d) {
        ReadSprite(s, d, cp, diag);
    });
    c.backgrounds = ReadKind<BackgroundDef>(root, "backgrounds", "background", cp, diag,
                                            [&](auto& s, BackgroundDef* d) { ReadBackground(s, d, cp, diag); });
    c.fonts = ReadKind<FontDef>(root, "fonts", "font", cp, diag, [&](auto& s, FontDef* d) { ReadFont(s, d, cp, diag); });
    c.sounds =
        ReadKind<SoundDef>(root, "sounds", "sound", cp, diag, [&](auto& s, SoundDef* d) { ReadSound(s, d, cp, diag); });
    c.objects = ReadKind<ObjectDef>(root, "objects", "object", cp, diag, [&](auto& s, ObjectDef* d) { ReadObject(s, d, cp, diag); });
    c.rooms = ReadKind<RoomDef>(root, "rooms", "room", cp, diag, [&](auto& s, RoomDef* d) { ReadRoom(s, d, cp, diag); });
    // The path reader takes no Content, as it opens no further files. The list of path files
    // themselves is still recorded by ReadKind.
    c.paths = ReadKind<PathDef>(root, "paths", "path", cp, diag, [&](auto& s, PathDef* d) { ReadPath(s, d, diag); });
    c.timelines = ReadKind<TimelineDef>(root, "timelines", "time line", cp, diag,
                                        [&](auto& s, TimelineDef* d) { ReadTimeline(s, d, cp, diag); });
    c.shaders = ReadKind<ShaderDef>(root, "shaders", "shader", cp, diag,
                                    [&](auto& s, ShaderDef* d) { ReadShader(s, d, cp, diag); });
    c.extensions = ReadKind<ExtensionDef>(root, "extensions", "extension", cp, diag,
                                          [&](auto& s, ExtensionDef* d) { ReadExtension(s, d, diag); });
    // A font or picture used in several places was recorded each time. unique drops only equal
    // neighbours, so the sort must come first; it also makes the list independent of the order of
    // reading.
    std::sort(c.filesRead.begin(), c.filesRead.end());
    c.filesRead.erase(std::unique(c.filesRead.begin(), c.filesRead.end()), c.filesRead.end());
    *content = std::move(c);
    return diag.Ok();
}
