#pragma once
// A small atlas: points with positions (some broken on purpose), chart pictures in the picture
// store and in the program folder, point pictures, and a point help file. Pictures are plain
// PNG bytes under the names the windows ask for, whatever extension the name has.
#include "shared/program_state.h"
#include "stores/case_history.h"
#include "stores/knowledge_base.h"
#include "stores/picture_stores.h"
#include "support/test_support.h"

#include <memory>

// Chart sizes of the fixture, in pixels.
inline constexpr int kBodyChartWidth = 300, kBodyChartHeight = 200; // body1.jpg
inline constexpr int kEarChartWidth = 200, kEarChartHeight = 260;   // earp.bmp
inline constexpr int kFullChartWidth = 400, kFullChartHeight = 500; // cft.bmp

inline QString atlasFixtureSql() {
    return QStringLiteral(
        // The atlas: LI4's marker lies at a half twip; ST4's on the right and lower edge; EX1's
        // chart picture is not stored; ST1, ST2 and ST3 have a broken position or name.
        "INSERT INTO xwtc (\"1\", \"2\", \"3\", \"4\") VALUES "
        "('Zhongfu', 'LU1', 'body1', '100,50'), ('Hegu', 'LI4', 'body1', '2.5,3.5'), "
        "('Taiyang', 'EX1', 'body2', '20,30'), ('No Comma', 'ST1', 'body1', '12'), "
        "('', 'ST2', 'body1', '5,5'), ('Not Numbers', 'ST3', 'body1', 'x,5'), "
        "('Edge', 'ST4', 'body1', '300,200'), ('O''Brien''s Point', 'GB20', 'body1', '150,100');"
        "INSERT INTO earpoints (\"1\", \"2\", \"3\") VALUES "
        "('Ear Centre', 'MA-HX1', '100,120'), ('Shenmen', 'R-MA-TF4', '50.5,60'), "
        "('Broken', 'MA-X9', 'oops');"
        // The body chart: LU1 and GB20 lie 45 twips apart, LI4 at halves, ST1 broken.
        "INSERT INTO xwxc (\"1\", \"2\", \"3\", \"4\") VALUES "
        "('LU1', 'On the chest', 'Cough', '100,50'), ('GB20', 'Below the occiput', 'Headache', '103,50'), "
        "('LI4', 'On the hand', 'Pain', '2.5,3.5'), ('ST1', 'Below the eye', 'Eye', '12'), "
        "('ST4', 'Beside the mouth', 'Palsy', '300,200');");
}

// Adds the atlas to a program folder whose knowledge base is open: its rows (and `extraSql`),
// the picture stores opened and filled, the chart pictures and the point help in the folder.
inline void addAtlas(const TempProgramFolder& folder, const QString& extraSql = {}) {
    DataHandles.KnowledgeDb->db().execScript(atlasFixtureSql() + extraSql);
    OpenPictureStores(folder);
    ImageStores.ImageStoreConnection->db().execute(
        "INSERT INTO images (Name, Image) VALUES (?1, ?2)",
        {"body1.jpg", PictureBytes({kBodyChartWidth, kBodyChartHeight}, Qt::darkCyan)});
    ImageStores.PictureStoreConnection->db().execute("INSERT INTO imagesP (Name, Imagep) VALUES (?1, ?2)",
                                                     {"LU1.gif", PictureBytes({120, 160}, Qt::darkYellow)});
    ImageStores.PictureStoreConnection->db().execute("INSERT INTO imagesP (Name, Imagep) VALUES (?1, ?2)",
                                                     {"EX-1.gif", PictureBytes({90, 80}, Qt::darkRed)});
    folder.writeFile("earp.bmp", PictureBytes({kEarChartWidth, kEarChartHeight}, Qt::darkMagenta));
    folder.writeFile("cft.bmp", PictureBytes({kFullChartWidth, kFullChartHeight}, Qt::darkGreen));
    folder.writeFile("h.hlp", "<html><body><h2><a name=\"MA-HX1\"></a><a name=\"MAHX1\">Ear Centre</a></h2>"
                              "<h2><a name=\"MA-TF4\">Shenmen</a></h2></body></html>");
}

// A program folder with the atlas and the given case history, its stores open and AppDir set.
inline std::unique_ptr<TempProgramFolder> openAtlasFolder(const QString& extraKnowledgeSql = {},
                                                          const QString& caseSql = {}) {
    TempProgramFolder::Options options;
    if (!caseSql.isEmpty()) options.fixtureSql.insert("his_case.MDB", caseSql);
    auto folder = std::make_unique<TempProgramFolder>(options);
    openStoresOf(*folder);
    addAtlas(*folder, extraKnowledgeSql);
    return folder;
}

// A program folder with the sample knowledge base and the atlas content the build generates, its
// knowledge base and picture stores open and AppDir set.
inline std::unique_ptr<TempProgramFolder> openGeneratedAtlasFolder() {
    auto folder = std::make_unique<TempProgramFolder>(TempProgramFolder::Options{.sampleKnowledgeBase = true});
    AppSettings.AppDir = folder->path();
    DataHandles.KnowledgeDb = std::make_unique<KnowledgeBase>();
    DataHandles.KnowledgeDb->open(folder->file("basicdat.MDB"), QString());
    OpenPictureStores(*folder);
    return folder;
}
