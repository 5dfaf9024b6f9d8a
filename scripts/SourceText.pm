# What the scripts that read the sources share: a file's bytes, its code without comments and texts (so
# braces and names can be matched), and the line of an offset.
package SourceText;
use strict;
use warnings;
use Exporter 'import';
our @EXPORT_OK = qw(slurp librarySources codeOnly lineAt);

sub slurp {
    my ($path) = @_;
    open(my $fh, '<:raw', $path) or die "cannot read $path: $!\n";
    local $/;
    my $text = <$fh>;
    return $text;
}

# Every .h and .cpp of the libraries under `root` (each top folder with a CMakeLists.txt but the tests,
# benchmarks and fuzz targets), relative to it and sorted.
sub librarySources {
    my ($root) = @_;
    opendir(my $dh, $root) or die "cannot list $root: $!\n";
    my @tops = sort grep {
        !/^\./ && !/^build/ && !/^(tests|bench|fuzz|docs|scripts|cmake)$/ && -d "$root/$_" && -f "$root/$_/CMakeLists.txt"
    } readdir($dh);
    closedir($dh);
    my @files;
    for my $top (@tops) {
        open(my $find, '-|', 'find', "$root/$top", '-type', 'f', '(', '-name', '*.h', '-o', '-name', '*.cpp', ')')
            or die "find: $!\n";
        while (my $f = <$find>) { chomp $f; $f =~ s{^\Q$root\E/}{}; push @files, $f; }
        close($find);
    }
    return sort @files;
}

# Code without comments, texts and characters (their lengths kept, so offsets stay), for braces and names.
sub codeOnly {
    my ($t) = @_;
    my $blank = sub { my $s = shift; $s =~ s/[^\n]/ /g; $s };
    $t =~ s{(R"([^(\s"]*)\(.*?\)\2")|(//[^\n]*)|(/\*.*?\*/)|("(?:[^"\\\n]|\\.)*")|('(?:[^'\\\n]|\\.)*')}
           {defined $1 ? $blank->($1) : defined $3 ? $blank->($3) : defined $4 ? $blank->($4)
                       : defined $5 ? '"' . $blank->(substr($5, 1, -1)) . '"' : $blank->($6)}gse;
    return $t;
}

sub lineAt { my ($text, $offset) = @_; return 1 + (substr($text, 0, $offset) =~ tr/\n//); }

1;
