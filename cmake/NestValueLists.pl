#!/usr/bin/perl
# SPDX-License-Identifier: MIT
# Rewrites a manual page that help2man made from a --help whose option
# lists its values under it ("one of:", then a value and its meaning a
# line): help2man lays each value out as an option of its own, so the values
# are indented into a list of that option's.
#
#   perl NestValueLists.pl PAGE
use strict;
use warnings;

my $page = shift or die "usage: $0 PAGE\n";
open(my $in, '<', $page) or die "$page: $!\n";
my $text = do { local $/; <$in> };
close($in);
# After "one of:", the run of paragraphs whose tag is no option (\fB-...).
$text =~ s{(one of:\n)((?:\.TP\n(?!\\fB)[^\n]*\n(?:[^.\n][^\n]*\n)*)+)}{$1.RS\n$2.RE\n}g;
open(my $out, '>', $page) or die "$page: $!\n";
print $out $text;
close($out) or die "$page: $!\n";
