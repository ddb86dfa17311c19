/*
 * Builds the atlas's text output in memory: list files, coordinate files, pick lists and one HTML
 * help page. Nothing here touches the disk. pickLists returns plain entries, which get their
 * quoting only when passed through pointListFile, while the other builders return finished UTF-8
 * bytes. The functions share no changing state and may be called in any order. The order of the
 * atlas points, the ear points and meridians() carries through to the output.
 */
#include "content/text_files.h"

#include <QHash>

namespace content {

// The replacements come before the test because they can create what it looks for: a text that
// begins with a line break begins with a blank afterwards and so gets quoted. CR and LF each
// become a blank, so a CR LF pair leaves two. For example a, "b" becomes "a, 'b'", while ST36
// Zusanli comes back unchanged.
QString chartItem(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('"'), QLatin1Char('\''));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (t.contains(QLatin1Char(',')) || t.startsWith(QLatin1Char(' ')) || t.startsWith(QLatin1Char('\t')))
        return QLatin1Char('"') + t + QLatin1Char('"');
    return t;
}

// The header is quoted by the same rule as the entries. Without entries the result is the header
// line alone. An empty entry still takes up a line, so entry i, counted from 0, stands on line i +
// 2.
QByteArray pointListFile(const QString& header, const QStringList& entries) {
    QString out = chartItem(header) + QStringLiteral("\r\n");
    for (const QString& e : entries) out += chartItem(e) + QStringLiteral("\r\n");
    return out.toUtf8();
}

// The comma separates the two numbers here, so these lines must not go through chartItem, which
// would quote them. A point (12, -3) gives 12,-3. There is no header, so point i, counted from 0,
// stands on line i + 1.
QByteArray coordinateFile(const std::vector<QPoint>& points) {
    QString out;
    for (const QPoint& p : points) out += QStringLiteral("%1,%2\r\n").arg(p.x()).arg(p.y());
    return out.toUtf8();
}

QString pointEntry(const AtlasPoint& point) {
    return point.code + QLatin1Char(' ') + point.pinyin;
}

namespace {

// The table is built on the first call and kept. A key it lacks comes back unchanged, so a new
// role in the atlas data shows up in the help under its raw key.
QString roleName(const QString& role) {
    static const QHash<QString, QString> names = {
        {"jing-well", "Jing-Well"},           {"ying-spring", "Ying-Spring"},   {"shu-stream", "Shu-Stream"},
        {"jing-river", "Jing-River"},         {"he-sea", "He-Sea"},             {"lower-he-sea", "Lower He-Sea"},
        {"yuan-source", "Yuan-Source"},       {"luo-connecting", "Luo-Connecting"}, {"major-luo", "Major Luo"},
        {"xi-cleft", "Xi-Cleft"},             {"confluent", "Confluent"},       {"front-mu", "Front-Mu"},
        {"back-shu", "Back-Shu"},             {"influential", "Influential"}};
    return names.value(role, role);
}

// The result follows the order of atlas.points, not that of the roles. It holds pointers into that
// container, so it is valid only while the atlas lives and its points are not added to or removed.
std::vector<const AtlasPoint*> withRole(const Atlas& atlas, const QStringList& roles) {
    std::vector<const AtlasPoint*> out;
    for (const AtlasPoint& p : atlas.points)
        for (const QString& r : roles)
            if (p.roles.contains(r)) {
                out.push_back(&p);
                // A point that has two of the wanted roles is still listed once.
                break;
            }
    return out;
}

// Apply this once, to plain text: a second pass would escape the ampersands of the entities made
// by the first, and they would show on the page.
QString html(const QString& text) {
    return text.toHtmlEscaped();
}

// The course of each meridian, in the order of its points.
QString courseText(const QString& code) {
    // Keyed by meridian code. pointHelp escapes these texts, so markup put in here would appear
    // literally. Neighbouring literals are joined without a blank, so a piece that continues must
    // end in its own.
    static const QHash<QString, QString> texts = {
        {"LU", "Begins in the middle burner, goes down to the large intestine, turns back along the stomach, passes "
               "the diaphragm into the lung and comes out below the clavicle at LU1. It runs down the radial side of "
               "the front of the arm, over the elbow crease and the radial artery at the wrist, across the thenar "
               "eminence and ends at the radial corner of the thumbnail (LU11). A branch from above the wrist (LU7) "
               "goes to the tip of the index finger to meet the large intestine meridian."},
        {"LI", "Starts at the radial corner of the index fingernail, runs between the first and second metacarpals "
               "(LI4), along the radial side of the back of the forearm to the lateral end of the elbow crease (LI11), "
               "up the outside of the upper arm to the front of the shoulder (LI15), over the top of the shoulder to "
               "the neck, through the cheek and ends beside the opposite nostril (LI20)."},
        {"ST", "Starts beside the nose, descends below the eye (ST1) to the corner of the mouth, runs along the jaw "
               "to its angle (ST6), rises in front of the ear to the corner of the forehead (ST8). From ST5 the main "
               "line goes down the front of the neck, crosses the chest on the nipple line and the abdomen 2 cun "
               "beside the midline, enters the groin (ST30), runs down the front of the thigh and the outside of the "
               "shin (ST36) over the ankle and ends at the lateral corner of the second toenail (ST45)."},
        {"SP", "Starts at the medial corner of the big toenail (SP1), follows the border of the red and white skin on "
               "the inner side of the foot, passes in front of the medial malleolus, rises behind the tibia (SP6, "
               "SP9) and along the inner thigh to the groin, crosses the abdomen 4 cun beside the midline and the "
               "chest 6 cun beside it, and ends on the side of the chest (SP21)."},
        {"HT", "Starts in the heart, comes out at the apex of the armpit (HT1), runs down the ulnar side of the front "
               "of the arm to the medial end of the elbow crease (HT3), along the radial border of the tendon of the "
               "flexor carpi ulnaris to the wrist (HT7), through the palm between the fourth and fifth metacarpals "
               "and ends at the radial corner of the little fingernail (HT9)."},
        {"SI", "Starts at the ulnar corner of the little fingernail (SI1), runs along the ulnar border of the hand and "
               "forearm, between the olecranon and the medial epicondyle (SI8), up the back of the upper arm, zigzags "
               "across the scapula (SI9-SI15), goes up the side of the neck to the cheek and ends in front of the "
               "tragus (SI19)."},
        {"BL", "Starts at the inner corner of the eye (BL1), rises over the forehead and the top of the head 1.5 cun "
               "beside the midline, descends the back of the neck and divides. The inner line runs 1.5 cun beside the "
               "spine with the back-shu points of the organs, crosses the sacral foramina and the buttock to the "
               "middle of the popliteal crease (BL40). The outer line runs 3 cun beside the spine to the buttock and "
               "joins it there. The meridian then descends the calf, passes behind the lateral malleolus (BL60) and "
               "along the outer border of the foot to the lateral corner of the little toenail (BL67)."},
        {"KI", "Starts under the little toe, crosses the sole to KI1, runs along the inner side of the foot below the "
               "navicular bone, circles behind the medial malleolus (KI3-KI6), rises along the inside of the calf to "
               "the medial end of the popliteal crease (KI10), goes up the abdomen 0.5 cun beside the midline and the "
               "chest 2 cun beside it, and ends below the clavicle (KI27)."},
        {"PC", "Starts in the chest, comes out 1 cun lateral to the nipple (PC1), runs round the armpit and down the "
               "middle of the front of the arm between the two flexor tendons (PC6, PC7), through the centre of the "
               "palm (PC8) and ends at the tip of the middle finger (PC9)."},
        {"SJ", "Starts at the ulnar corner of the ring fingernail (SJ1), runs between the fourth and fifth "
               "metacarpals over the back of the wrist, between the radius and the ulna (SJ5), over the olecranon and "
               "up the back of the arm to the shoulder (SJ14), crosses the top of the shoulder to the neck, circles "
               "behind and above the ear and ends at the lateral end of the eyebrow (SJ23)."},
        {"GB", "Starts at the outer corner of the eye (GB1), runs in front of the ear, zigzags over the side of the "
               "head around the ear and across the forehead and scalp to the nape (GB20), goes over the top of the "
               "shoulder (GB21), down the side of the chest and the flank to the hip (GB30), along the middle of the "
               "outside of the thigh and leg (GB34, GB39), in front of the lateral malleolus and over the foot to the "
               "lateral corner of the fourth toenail (GB44)."},
        {"LR", "Starts on the big toe (LR1), runs over the top of the foot between the first and second metatarsals "
               "(LR3), passes in front of the medial malleolus, rises along the inner side of the shin and thigh, "
               "circles the external genitals, and goes up the abdomen to the free end of the eleventh rib (LR13) "
               "and below the nipple (LR14)."},
        {"DU", "Starts between the tip of the coccyx and the anus (DU1), rises along the middle of the spine, through "
               "the nape and over the top of the head (DU20) to the forehead and the nose, and ends inside the upper "
               "lip at the frenulum (DU28). It governs the yang meridians."},
        {"RN", "Starts at the perineum (RN1), rises along the midline of the abdomen and the chest, over the throat "
               "to the groove below the lower lip (RN24). It conceives and nourishes the yin meridians."},
    };
    // A code without a text gives an empty string; the help then keeps the heading and point links
    // and shows an empty paragraph.
    return texts.value(code);
}

} // namespace

// Each list is filled before it is added, because push_back stores a copy that later entries would
// not reach. A list without matching points is still returned, with its header and no entries.
std::vector<PickList> pickLists(const Atlas& atlas) {
    std::vector<PickList> lists;
    PickList all{QStringLiteral("mpoint.pnt"), QStringLiteral("Points of the fourteen meridians"), {}};
    PickList extra{QStringLiteral("extrap.pnt"), QStringLiteral("Extra points"), {}};
    for (const AtlasPoint& p : atlas.points) (p.isExtra() ? extra : all).entries << pointEntry(p);
    lists.push_back(all);
    lists.push_back(extra);

    // The nesting sets the order: meridian, then role from jing-well to he-sea, then point. With
    // LU11 as jing-well and LU5 as he-sea, LU11 comes first although its number is higher. A point
    // with two of these roles would appear once for each, with a different label.
    PickList five{QStringLiteral("fiveshu.pnt"), QStringLiteral("Five Shu points"), {}};
    const QStringList order = {"jing-well", "ying-spring", "shu-stream", "jing-river", "he-sea"};
    for (const Meridian& m : meridians())
        for (const QString& role : order)
            for (const AtlasPoint* p : atlas.ofMeridian(m.code))
                if (p->roles.contains(role)) five.entries << pointEntry(*p) + QStringLiteral(" (") + roleName(role) + QLatin1Char(')');
    lists.push_back(five);
    struct Group {
        const char* file;
        const char* header;
        QStringList roles;
    };
    // Each row makes one file. The luo row names two roles so that the Major Luo point joins the
    // same list.
    const Group groups[] = {{"yuan.pnt", "Yuan-Source points", {"yuan-source"}},
                            {"luo.pnt", "Luo-Connecting points", {"luo-connecting", "major-luo"}},
                            {"xi.pnt", "Xi-Cleft points", {"xi-cleft"}},
                            {"jiao.pnt", "Confluent points of the eight extra meridians", {"confluent"}},
                            {"he.pnt", "Lower He-Sea points of the six fu organs", {"lower-he-sea"}}};
    for (const Group& g : groups) {
        PickList list{QString::fromLatin1(g.file), QString::fromLatin1(g.header), {}};
        for (const AtlasPoint* p : withRole(atlas, g.roles)) {
            QString entry = pointEntry(*p);
            // The suffix depends on the point and not on the row. Its wording names the spleen
            // outright, so it fits only while no other meridian's point has this role.
            if (p->roles.contains(QStringLiteral("major-luo"))) entry += QStringLiteral(" (Major Luo of the spleen)");
            list.entries << entry;
        }
        lists.push_back(list);
    }
    return lists;
}

// Writes the page from top to bottom into one string. Links work by equal text in href and name,
// so both places must change together: the contents entry for LU points to LUcourse, which the
// section heading defines. The charset stated in the head must match the toUtf8 at the end.
QByteArray pointHelp(const Atlas& atlas) {
    QString h;
    h += QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html>\n<head>\n"
                        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
                        "<title>Acupoints</title>\n</head>\n<body>\n");
    h += QStringLiteral("<h1><a name=\"top\"></a>Acupoints</h1>\n<p>The points of the fourteen meridians, the extra "
                        "points and the ear points, with their location and function.</p>\n<ul>\n");
    // The two-argument arg fills in both values in one pass, so a percent sign and digit inside a
    // title stay as they are; chained calls would take them for a placeholder.
    for (const Meridian& m : meridians())
        h += QStringLiteral("<li><a href=\"#%1course\">%2 (%1)</a></li>\n").arg(m.code, html(m.title));
    h += QStringLiteral("<li><a href=\"#extra\">Extra points</a></li>\n<li><a href=\"#ear\">Ear points</a></li>\n</ul>\n");
    // Appends to h at the place reached so far, so the position of the call decides where the
    // topic stands. Roles, location and function are left out with their labels when empty.
    auto pointTopic = [&](const AtlasPoint& p, const QStringList& anchors) {
        h += QStringLiteral("<h3>");
        for (const QString& a : anchors) h += QStringLiteral("<a name=\"%1\"></a>").arg(a);
        h += QStringLiteral("%1 %2</h3>\n<p>").arg(html(p.code), html(p.pinyin));
        QStringList roles;
        for (const QString& r : p.roles) roles << roleName(r);
        if (!roles.isEmpty()) h += QStringLiteral("<b>Specific point:</b> %1<br>\n").arg(html(roles.join(QStringLiteral(", "))));
        if (!p.location.isEmpty()) h += QStringLiteral("<b>Location:</b> %1<br>\n").arg(html(p.location));
        if (!p.function.isEmpty()) h += QStringLiteral("<b>Function:</b> %1\n").arg(html(p.function));
        h += QStringLiteral("</p>\n");
    };
    for (const Meridian& m : meridians()) {
        h += QStringLiteral("<hr>\n<h2><a name=\"%1course\"></a>%2 (%1)</h2>\n<p>%3</p>\n<p>Points: ")
                 .arg(m.code, html(m.title), html(courseText(m.code)));
        // Each link targets the bare point code, the anchor that pointTopic sets in the loop
        // below.
        QStringList links;
        for (const AtlasPoint* p : atlas.ofMeridian(m.code)) links << QStringLiteral("<a href=\"#%1\">%1</a>").arg(p->code);
        h += links.join(QStringLiteral(", ")) + QStringLiteral("</p>\n");
        for (const AtlasPoint* p : atlas.ofMeridian(m.code)) pointTopic(*p, {p->code});
    }
    h += QStringLiteral("<hr>\n<h2><a name=\"extra\"></a>Extra points</h2>\n<p>Points outside the fourteen meridians "
                        "with their own names and uses.</p>\n");
    // An extra point gets two anchors, so either form of its code opens the topic.
    for (const AtlasPoint& p : atlas.points)
        if (p.isExtra()) pointTopic(p, {p.pictureCode(), p.code});
    h += QStringLiteral("<hr>\n<h2><a name=\"ear\"></a>Ear points</h2>\n<p>Points of the auricle, coded by the part of "
                        "the ear: HX helix, SF scapha, AH antihelix, TF triangular fossa, TG tragus, AT antitragus, CO "
                        "concha, LO lobe.</p>\n");
    // Counts from 1 over all ear points. Skipping or reordering one shifts the numbers after it,
    // and links by number would then open another topic.
    int n = 0;
    for (const EarPoint& e : atlas.earPoints) {
        ++n;
        // The anchors start at MA in the code, or use the whole code if it has none. A made-up
        // code TF MA-7 in fifth place gives ma = 3 and key MA-7; plain becomes TF MA7, then MA7,
        // and the topic gets the anchors MA-7, MA7 and MA5.
        const int ma = e.code.indexOf(QLatin1String("MA"));
        const QString key = ma < 0 ? e.code : e.code.mid(ma);
        QString plain = e.code;
        // Takes out the first hyphen. Without one, the count of 0 makes the call do nothing.
        plain.remove(plain.indexOf(QLatin1Char('-')), plain.contains(QLatin1Char('-')) ? 1 : 0);
        // Searched anew because the removal may have moved MA: in TF-MA7 it stands at 3 before and
        // at 2 after. There plain ends up equal to key and is not added again.
        const int pm = plain.indexOf(QLatin1String("MA"));
        if (pm >= 0) plain = plain.mid(pm);
        QStringList anchors = {key};
        if (plain != key) anchors << plain;
        anchors << QStringLiteral("MA%1").arg(n);
        h += QStringLiteral("<h3>");
        for (const QString& a : anchors) h += QStringLiteral("<a name=\"%1\"></a>").arg(html(a));
        h += QStringLiteral("%1 %2</h3>\n<p>").arg(html(e.code), html(e.name));
        if (!e.location.isEmpty()) h += QStringLiteral("<b>Location:</b> %1").arg(html(e.location));
        h += QStringLiteral("</p>\n");
    }
    h += QStringLiteral("</body>\n</html>\n");
    return h.toUtf8();
}

} // namespace content
