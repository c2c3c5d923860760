#!/usr/bin/env perl
# Reads the pixels of screenshots so a script can tell a picture that shows something from a
# blank or black frame. Reads 8-bit RGB or RGBA PNGs without interlace (what `shot` writes), with
# core Perl only.
#
#   png_pixels.pl --drawn FILE.png...   checks that each frame shows a picture: of a 24 x 24 grid
#                                       of samples, at least a tenth must be brighter than
#                                       near-black and no one colour may cover more than 95 %, so
#                                       a frame of only the clear colour, or of nothing, fails;
#                                       one FAIL line per bad file, exit status 1 when any failed
#   png_pixels.pl FILE.png QUERY...     one line per query, in order:
#     X Y W H R G B TOLERANCE  how many pixels of the box (screenshot pixels, y down) lie within
#                              TOLERANCE (0-255, per channel) of the colour R G B
#     colours                  how many distinct colours the picture has
use strict;
use warnings;
use Compress::Zlib;

# Returns (width, height, bytes per pixel, rows of channel values) or dies with the reason.
sub decode {
    my ($file) = @_;
    open(my $fh, '<:raw', $file) or die "cannot open $file\n";
    my $data = do { local $/; <$fh> };
    close $fh;
    substr($data, 0, 8) eq "\x89PNG\r\n\x1a\n" or die "$file is not a PNG\n";

    my ($width, $height, $depth, $type, $idat) = (0, 0, 0, 0, '');
    my $pos = 8;
    while ($pos + 8 <= length $data) {
        my ($len, $kind) = unpack('N a4', substr($data, $pos, 8));
        my $body = substr($data, $pos + 8, $len);
        if ($kind eq 'IHDR') {
            my $interlace;
            ($width, $height, $depth, $type, undef, undef, $interlace) = unpack('N N C C C C C', $body);
            die "only 8-bit RGB or RGBA without interlace\n" if $depth != 8 || ($type != 2 && $type != 6) || $interlace;
        }
        $idat .= $body if $kind eq 'IDAT';
        last if $kind eq 'IEND';
        $pos += 12 + $len;
    }
    my $raw = uncompress($idat);
    defined $raw or die "$file: broken image data\n";
    my $bpp = $type == 6 ? 4 : 3;
    my $stride = $width * $bpp;
    length($raw) == $height * ($stride + 1) or die "$file: image data of the wrong size\n";

    # Undo the per-row filters.
    my @rows;
    my @prev = (0) x $stride;
    for my $y (0 .. $height - 1) {
        my $filter = ord substr($raw, $y * ($stride + 1), 1);
        my @cur = unpack('C*', substr($raw, $y * ($stride + 1) + 1, $stride));
        for my $i (0 .. $stride - 1) {
            my $a = $i >= $bpp ? $cur[$i - $bpp] : 0;
            my $b = $prev[$i];
            my $c = $i >= $bpp ? $prev[$i - $bpp] : 0;
            my $add = 0;
            if ($filter == 1) { $add = $a }
            elsif ($filter == 2) { $add = $b }
            elsif ($filter == 3) { $add = int(($a + $b) / 2) }
            elsif ($filter == 4) {
                my $p = $a + $b - $c;
                my ($pa, $pb, $pc) = (abs($p - $a), abs($p - $b), abs($p - $c));
                $add = ($pa <= $pb && $pa <= $pc) ? $a : ($pb <= $pc ? $b : $c);
            }
            $cur[$i] = ($cur[$i] + $add) & 255;
        }
        push @rows, [@cur];
        @prev = @cur;
    }
    return ($width, $height, $bpp, \@rows);
}

# "drawn", or what the frame shows instead.
sub drawn {
    my ($width, $height, $bpp, $rows) = @_;
    my $grid = 24;
    my (%count, $lit);
    $lit = 0;
    for my $j (0 .. $grid - 1) {
        my $y = int((2 * $j + 1) * $height / (2 * $grid));
        $y = $height - 1 if $y >= $height;
        for my $i (0 .. $grid - 1) {
            my $x = int((2 * $i + 1) * $width / (2 * $grid));
            $x = $width - 1 if $x >= $width;
            my @p = @{$rows->[$y]}[$x * $bpp .. $x * $bpp + 2];
            $count{"@p"}++;
            $lit++ if (sort { $b <=> $a } @p)[0] > 24;
        }
    }
    my $n = $grid * $grid;
    my ($most) = sort { $b <=> $a } values %count;
    return "black frame ($lit of $n samples lit)" if $lit < 0.10 * $n;
    return "blank frame (" . scalar(keys %count) . " colours in $n samples)" if $most > 0.95 * $n || keys(%count) < 2;
    return 'drawn';
}

if (@ARGV && $ARGV[0] eq '--drawn') {
    shift @ARGV;
    my $status = 0;
    for my $file (@ARGV) {
        my $verdict = eval { drawn(decode($file)) } // do { my $e = $@; chomp $e; "cannot read ($e)" };
        next if $verdict eq 'drawn';
        print "FAIL: screenshot $file: $verdict\n";
        $status = 1;
    }
    exit $status;
}

my $file = shift @ARGV or die "usage: png_pixels.pl --drawn FILE.png... | FILE.png (X Y W H R G B TOLERANCE | colours)...\n";
my ($width, $height, $bpp, $rows) = decode($file);
my $stride = $width * $bpp;

# Each query prints one line, in order.
while (@ARGV) {
    if ($ARGV[0] eq 'colours') {
        shift @ARGV;
        my %seen;
        for my $row (@$rows) {
            for (my $i = 0; $i < $stride; $i += $bpp) { $seen{"$row->[$i],$row->[$i+1],$row->[$i+2]"} = 1 }
        }
        print scalar(keys %seen), "\n";
        next;
    }
    @ARGV >= 8 or die "usage: png_pixels.pl FILE.png (X Y W H R G B TOLERANCE | colours)...\n";
    my ($x0, $y0, $w, $h, $r, $g, $bl, $tol) = splice(@ARGV, 0, 8);
    my $count = 0;
    for my $y ($y0 .. $y0 + $h - 1) {
        next if $y < 0 || $y >= $height;
        my $row = $rows->[$y];
        for my $x ($x0 .. $x0 + $w - 1) {
            next if $x < 0 || $x >= $width;
            my $i = $x * $bpp;
            $count++ if abs($row->[$i] - $r) <= $tol && abs($row->[$i + 1] - $g) <= $tol && abs($row->[$i + 2] - $bl) <= $tol;
        }
    }
    print "$count\n";
}
