-- Picture store of the atlases (idat.mdb).

-- One stored picture: the meridian charts, scalp pictures, point-viewer charts and the pictures
-- of the tongue, pulse, bone-length and extra-channel pages, keyed by the picture's file name
-- ("M1.JPG", "head1.jpg", "1.2.jpg", "p1.gif"). Image holds the file's bytes unchanged
-- (JPEG, GIF or bitmap; the loader tells the format from the content).
CREATE TABLE images (
  Name  TEXT COLLATE NOCASE,
  Image BLOB
) STRICT;

CREATE UNIQUE INDEX images_Name ON images (Name);
