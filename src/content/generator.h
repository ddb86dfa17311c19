#pragma once
// Turns the seed tables into the atlas content of a program folder, in an output folder laid out
// for the program-folder assembly:
//   files/  the program folder's own files (cft.bmp, earp.bmp, wav.bmp, wav1.bmp, chart files,
//           pick lists, h.hlp, wav/<code>.wav, the theory pictures yinyang1.jpg, yinyang2.jpg,
//           wu1.jpg, eight1.jpg and the thumbnail faces tongue.bmp, tongue1.bmp)
//   idat/   the pictures of table images (M1.JPG-M14.JPG, head1.jpg-head7.jpg, ex.jpg, the tongue
//           pictures 01.jpg and 1.1.jpg-5.5.jpg, the pulse pictures p1.gif-p13.gif, the
//           bone-length pictures b1.jpg-b3.jpg and the extra channels x1.jpg-x6.jpg)
//   pdat/   the pictures of table imagesP (<code>.gif, "EX-1.gif" for EX1)
//   kb/     the positions and picture names for the knowledge base (xwxc.csv, earpoints.csv,
//           xwtc.csv)
// The same seeds always give the same bytes.
#include <QString>

namespace content {

// Generates into `outDir` (its files/, idat/, pdat/ and kb/ folders are replaced); throws
// AppError when a seed is inconsistent or a file cannot be written.
void generateAtlas(const QString& programFolderSource, const QString& outDir);

} // namespace content
